#pragma once
#include "scene/SceneContext.h"

// The interface shell's managers: messages and the shared colouring loop.
void CreateMessageModule(SceneContext& ctx);

// The status board's line rows; needs the network modules before it.
void CreateStatusBoardLinesModule(SceneContext& ctx);
