#pragma once
#include "scene/SceneContext.h"

// The cloud save's part of the scene: the game-services sign-in and the cloud menu.
void CreateCloudModule(SceneContext& ctx);
