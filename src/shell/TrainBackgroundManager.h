#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace engine {
class Registry;
}

class BackgroundImageManager;

// The train of the station scene: it arrives every 30-50 seconds, opens its doors (and the
// screen doors on the screen-door platform), shows a crowd inside when the touch income is
// running high, closes and leaves. Runs for as long as the game does.
class TrainBackgroundManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Animation* trainAnimation = nullptr;          // its object is the train
    std::vector<engine::Animation*> trainDoorAnimations;  // 0 train doors, 1 screen doors
    std::vector<std::string> normalDoorClips;             // 0 opening, 1 closing
    std::vector<std::string> screendoorClips;             // 0 opening, 1 closing
    std::vector<std::string> trainClips;                  // 0 arrival, 1 departure
    engine::GameObject* doors = nullptr;
    float normalPlatformTrainY = -250;
    float screendoorTrainY = -250;
    BackgroundImageManager* backgroundImageManager = nullptr;
    engine::GameObject* massPeople = nullptr;
    std::vector<engine::Image*> peopleInTrainImgs;
    std::vector<std::string> massSprites;

    // Where the touch income's random factor (per cent) and the waiting-crowd picture's frame
    // come from; wired to the touch income when the scene is assembled. Without them the
    // factor reads 0 (no crowd) and the frame 0.
    std::function<std::uint64_t()> passengerRandomFactor;
    std::function<int()> crowdFrameIndex;

    void Start() override;
    // Puts train and doors at the height of the current platform look and shows the screen
    // doors only on the screen-door look.
    void SetPlatformSettings();

    bool IsDoorOpened() const { return isDoorOpened; }

private:
    engine::Routine TrainCycle();
    engine::Routine CrowdEffect();
    engine::Routine WaitStopped(engine::Animation* anim);
    bool PlayClip(engine::Animation* anim, const std::vector<std::string>& clips, size_t index);
    int Look() const;

    bool isDoorOpened = false;
};
