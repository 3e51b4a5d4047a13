#pragma once
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Image.h"

namespace engine {
class Registry;
}

// Alternates the picture of the waiting crowd, thin or busy with the random factor of the
// money per touch, faster the busier it is.
class TouchMoneyImageControl : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Image* peopleImage = nullptr;
    // Two pictures each (art paths), shown in turn.
    std::vector<std::string> lessPeopleSprite;
    std::vector<std::string> manyPeopleSprite;
    engine::Animation* adEffectAni = nullptr;
    // 0 or 1: which of the two pictures shows now (the station scene follows it).
    int currentIndex = 0;

    void Start() override;
    // One pass of the picture loop; returns the wait before the next one.
    float ChangeImage();

private:
    int GetNextIndex();
    void StopAdEffect();
    engine::Routine ChangeImageLoop();
};
