#pragma once
#include "scene/SceneContext.h"

// The asset store and the amount texts: MyAsset, AssetMoneyCalculator, TouchMoneyManager, PlayManager.
void CreateEconomyModule(SceneContext& ctx);
// The income loops, after the company reputation: level, main-screen texts, time and touch
// income, the macro detector, the crowd picture and the play time.
void CreateIncomeModule(SceneContext& ctx);
