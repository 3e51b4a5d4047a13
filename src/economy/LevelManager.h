#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LevelData.h"

namespace engine {
class Registry;
}

// The company's level: experience from every touch, weighed against the player's progress
// through the lines; the level's income factor; the level line and the animated bar.
class LevelManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    // One pending movement of the level bar.
    struct ExpSliderItem {
        float from = 0;
        float to = 0;
        float max = 1;
    };

    std::shared_ptr<LevelData> levelData = std::make_shared<LevelData>();
    // Designer settings (data/economy.json).
    std::vector<float> expRatio;
    std::vector<int> requiredTouch;
    std::vector<float> lowLevelBonus;
    float requireTouchRatio = 1.0f;
    float revenueMagnificationPerLine = 0.1f;
    int expProvision = 10;
    engine::Slider* levelExpSlider = nullptr;
    engine::Text* levelInfoText = nullptr;
    engine::Animation* levelUpAni = nullptr;
    float gageSpeed = 5.0f;
    // The line opened last (0 for line 1): the lines sit above the level.
    std::function<int()> recentlyOpenedLine;

    LevelManager();

    int Level() const { return levelData->level; }
    void Level(int value) { levelData->level = value; }
    int MaxLevel() const { return static_cast<int>(requiredTouch.size()) * 10; }
    int Exp() const { return levelData->exp; }
    // Stores the experience, or levels up with it when it reaches the level's need.
    void Exp(int value);
    int RequiredExp() const;
    float RevenueMagnification() const;

    // One touch's experience.
    void AddExp();

    void Start() override;
    // Brings the held record within the level table and shows it (at start, and after a cloud load).
    void ShowHeldState();

    // Bar movements waiting behind the one running.
    size_t PendingBarMoves() const { return expSliderQueue.size(); }
    bool BarMoving() const { return isExpSliderMoving; }

private:
    int CurrentLine() const;
    void LevelUp(int value);
    void UpdateLevelInfo();
    void StartNextBarMove();
    void QueueBarMove(ExpSliderItem item);
    engine::Routine MoveExpSlider(ExpSliderItem item);

    std::deque<ExpSliderItem> expSliderQueue;
    bool isExpSliderMoving = false;
};
