#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace engine {
class Registry;
}

class TrainBackgroundManager;
class LineManager;
struct PlayData;

// The two looks of the station platform (0 plain, 1 with screen doors) and the menu where the
// player picks one; the screen-door look stays locked until line 4 has screen doors on one of
// its first three sections. The choice is saved with the play record.
class BackgroundImageManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    static constexpr int kLookCount = 2;

    engine::GameObject* changeBackgroundMenu = nullptr;
    engine::Image* backgroundBackImage = nullptr;
    engine::Image* backgroundFrontImage = nullptr;
    std::vector<std::string> backgroundBackSprites;   // by look
    std::vector<std::string> backgroundFrontSprites;  // by look
    engine::Button* screenDoorButton = nullptr;
    engine::GameObject* screenDoorLock = nullptr;
    LineManager* lineManager = nullptr;
    TrainBackgroundManager* trainBackgroundManager = nullptr;

    // The live play record (replaced whole on a load, so it is asked for each time) and whether
    // the screen-door look is unlocked; wired when the scene is assembled. Without a play record
    // the look is kept here for the run only.
    std::function<PlayData*()> playData;
    std::function<bool()> screenDoorLookUnlocked;

    int backgroundType() const;
    void setBackgroundType(int type);

    void Start() override;
    // Stores the look and shows its pictures; a look that does not exist is refused.
    void ChangeBackground(int type);
    // Updates the screen-door choice, then shows or hides the menu.
    void SetChangeMenu(bool active);

private:
    void ApplyLook(int type);
    int localType = 0;
};
