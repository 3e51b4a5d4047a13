#pragma once
#include <vector>

#include "scene/SceneContext.h"

// One subsystem's part of scene assembly: creates its managers, registers their handlers
// and scene references, and fills their designer values.
struct SceneModule {
    const char* name;
    void (*create)(SceneContext&);
};

// Every module of the game, in the documented start order (see docs/architecture.md).
const std::vector<SceneModule>& AllSceneModules();
