#pragma once
#include "scene/SceneContext.h"

// The bank: the normal and the special deposit products, with their designer values from
// data/bank.json.
void CreateBankModule(SceneContext& ctx);
