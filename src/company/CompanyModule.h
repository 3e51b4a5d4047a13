#pragma once
#include "scene/SceneContext.h"

// The company reputation and its panel.
void CreateCompanyModule(SceneContext& ctx);
