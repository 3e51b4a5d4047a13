#pragma once
#include <string>
#include <vector>

#include "scene/SceneContext.h"

// The option menu, the reset and notice menus and the tutorials; wires the settings into the
// parts that read them. Runs last: it reaches managers every other module made.
void CreateSettingsModule(SceneContext& ctx);

// The designer values of data/settings.json, with the built-in value for each bad or missing entry.
struct OptionValues {
    int targetFrameRate = 60;
    float epFastInterval = 0.15f;
    float epNormalInterval = 0.25f;
    std::string developerPasswordMd5;
    static OptionValues Load(const std::string& file, std::vector<std::string>* errors);
};
