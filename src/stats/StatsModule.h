#pragma once
#include "scene/SceneContext.h"

// The statistics: the history kept beside the save files and the 통계 panel.
void CreateStatsModule(SceneContext& ctx);
