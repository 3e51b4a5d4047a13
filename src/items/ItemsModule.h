#pragma once
#include "scene/SceneContext.h"

// The item cards: the card manager with its designer values and its links to the incomes.
void CreateItemsModule(SceneContext& ctx);
