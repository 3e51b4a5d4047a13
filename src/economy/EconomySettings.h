#pragma once
#include <string>
#include <vector>

// The designer values of the core loop, read from data/economy.json. A missing or unusable
// entry keeps its default and is named in the log.
struct EconomySettings {
    int averageTouch = 5;
    int reputationInterval = 100;
    int revenueMagnificationInterval = 1;
    std::vector<float> expRatio{0.03f, 0.05f, 0.07f, 0.08f, 0.09f, 0.10f, 0.12f, 0.13f, 0.15f, 0.18f};
    std::vector<int> requiredTouch;
    std::vector<float> lowLevelBonus{0.5f, 1.0f, 2.0f, 3.0f, 5.0f};
    float requireTouchRatio = 1.0f;
    float revenueMagnificationPerLine = 0.1f;
    int expProvision = 10;
    float gageSpeed = 5.0f;
    std::string touchSound = "touch.wav";
    std::vector<std::string> lessPeopleSprite{"crowd/crowd_few_0.svg", "crowd/crowd_few_1.svg"};
    std::vector<std::string> manyPeopleSprite{"crowd/crowd_many_0.svg", "crowd/crowd_many_1.svg"};

    EconomySettings();
    // Reads the file over the defaults; problems go to `errors` (and nothing else changes).
    static EconomySettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
};
