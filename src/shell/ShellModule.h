#pragma once
#include "scene/SceneContext.h"

// The interface shell's managers: messages and the shared colouring loop.
void CreateMessageModule(SceneContext& ctx);
