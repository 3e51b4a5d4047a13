#pragma once
#include "scene/SceneContext.h"

// Connections, train lengthening, screen doors, the line status rows, the network map and the
// section help: one controller of each per line where the game has one per line.
void CreateNetworkIIModule(SceneContext& ctx);
