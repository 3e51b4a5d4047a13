#pragma once
#include "scene/SceneContext.h"

// Drivers: hiring, promotion, the salary and the vehicle-base status navigation, with the
// driver buttons' colouring.
void CreateDriversModule(SceneContext& ctx);
