#pragma once
#include "scene/SceneContext.h"

// Safety with its crimes, sanitation with its inspections, the signs over the station and the
// condition management panel.
void CreateConditionModule(SceneContext& ctx);
