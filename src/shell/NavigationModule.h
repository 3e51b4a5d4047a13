#pragma once
#include "scene/SceneContext.h"

// The main screen's navigation: side menus, menu panels, region menus, status board, scroll
// switch, help, screen resolution and the exit panel.
void CreateNavigationModule(SceneContext& ctx);
