#pragma once
#include "scene/SceneContext.h"

// Rent: the rental facilities, the station-based view of the rent menu, the tenant
// applications, rent space and the rent status panel, with the facility buttons' colouring.
void CreateRentModule(SceneContext& ctx);
