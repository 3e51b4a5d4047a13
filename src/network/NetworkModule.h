#pragma once
#include "scene/SceneContext.h"

class LineCatalog;

// The subway network's managers: the line registry, the shared hold-to-buy, and per line its
// collection, station, ticket, train and colouring controllers, from the designer data.
void CreateNetworkModule(SceneContext& ctx);

// The designer data of the lines, read once per data folder (a broken file stops the start
// with an error naming it).
const LineCatalog& NetworkLineCatalog();
