#pragma once
#include "scene/SceneContext.h"

struct EconomySettings;

// The asset store and the amount texts: MyAsset, AssetMoneyCalculator, TouchMoneyManager, PlayManager.
void CreateEconomyModule(SceneContext& ctx);
// The income loops, after the company reputation: level, main-screen texts, time and touch
// income, the macro detector, the crowd picture and the play time.
void CreateIncomeModule(SceneContext& ctx);
// The designer values (economy.json) as the economy module read them for the scene being built;
// the company module takes its own from here instead of reading the file again.
const EconomySettings& SceneEconomySettings();
