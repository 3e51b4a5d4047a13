#pragma once
#include "scene/SceneContext.h"

// Events and rewards: the one-time event rewards, the peddler and the rewarded advertisements
// with the stand-in advertising services.
void CreateEventsModule(SceneContext& ctx);
