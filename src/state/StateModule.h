#pragma once
#include <string>

#include "scene/SceneContext.h"

// The game state's part of the scene: the start-up manager, the general and line state
// managers and the auto-save loop, bound to the holders of the records.
void CreateStateModule(SceneContext& ctx);

// The whole game state as one line of JSON (metro-headless's dump, the same as metro-save
// dump); "{}" before the scene is built.
std::string DumpStateLine();
