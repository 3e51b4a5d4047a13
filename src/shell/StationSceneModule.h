#pragma once
#include "scene/SceneContext.h"

// The station scene on the main screen: the train cycle, the platform looks with their
// change menu, and the lock pictures of the train purchase menu.
void CreateStationSceneModule(SceneContext& ctx);
