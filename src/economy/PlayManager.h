#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "state/PlayData.h"

namespace engine {
class Registry;
}

class MessageManager;

// Shared helpers of the economy: the amount texts with Korean units, the three "not
// enough" toasts, the reward formula and a wait for an animation's end. Holds the play
// record for everybody.
class PlayManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    // Runs once an awaited animation has stopped.
    using AfterAnimationPlay = std::function<void()>;

    METRO_CLASS_VALUE(PlayManager, PlayManager*, instance, nullptr);

    PlayManager();
    ~PlayManager() override;

    std::shared_ptr<PlayData> playData = std::make_shared<PlayData>();
    MessageManager* messageManager = nullptr;
    // Touches a second the rewards and campaign prices assume.
    int averageTouch = 5;

    // The low and the high text of an amount in Korean units (만 억 조 / 경 해 자), shown as
    // high text + low text. `detailed` keeps the 억 group next to 조.
    static void ArrangeUnit(std::uint64_t lowValue, std::uint64_t highValue, std::string& resultLow,
                            std::string& resultHigh, bool detailed);
    // Whether the digit counts of the two (minus one each, -1 for zero) add up to 16 or less.
    static bool CheckLowUnitRange(std::uint64_t n1, std::uint64_t n2);
    // The randomised touch base times clearTime * averageTouch.
    static void SetMoneyReward(std::uint64_t& rewardLow, std::uint64_t& rewardHigh, int clearTime);

    void LackOfMoney();
    void LackOfPassengerLimit();
    void LackOfVehicleBase();

    // Runs `afterAnimation` once `animation` has stopped (checked now, then at each frame's end).
    void WaitAnimation(engine::Animation* animation, AfterAnimationPlay afterAnimation);

private:
    engine::Routine WaitAnimationEnd(engine::Animation* animation, AfterAnimationPlay afterAnimation);
};
