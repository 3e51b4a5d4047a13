/*
 * Turns amounts into Korean unit texts, works out money rewards, shows the refusal messages and
 * runs a callback after an animation. ArrangeUnit picks a precompiled format by the size of each
 * part and which groups of four digits are empty, then writes through Put. The static helpers can
 * be called without an object, though the reward reads averageTouch from the current instance. The
 * messages go through messageManager, which has to be set before the first of them.
 */
#include "economy/PlayManager.h"
#include "ui/SoundBoard.h"

#include "economy/TouchMoneyManager.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "ui/MessageManager.h"

namespace {
// Korean units step by 10^4: 만 is 10^4, 억 10^8, 조 10^12 and 경 10^16. The high part counts 경, so
// the same steps applied to it give 해 and 자.
constexpr std::uint64_t k1e4 = 10'000ULL;
constexpr std::uint64_t k1e8 = 100'000'000ULL;
constexpr std::uint64_t k1e12 = 1'000'000'000'000ULL;
constexpr std::uint64_t k1e16 = 10'000'000'000'000'000ULL;

// The unit formats, taken apart once: every asset text goes through here several times a second.
const NumberFormat::Compiled kGrouped("#,##0");
const NumberFormat::Compiled kMan("####만");
const NumberFormat::Compiled kManDigits("####만###0");
const NumberFormat::Compiled kEok("####억");
const NumberFormat::Compiled kEokMan("####억####만");
const NumberFormat::Compiled kJo("####조");
const NumberFormat::Compiled kJoEok("####조####억");
const NumberFormat::Compiled kGyeong("####경");
const NumberFormat::Compiled kHae("####해");
const NumberFormat::Compiled kHaeGyeong("####해####경");
const NumberFormat::Compiled kJa("####자");
const NumberFormat::Compiled kJaHae("####자####해");
const NumberFormat::Compiled kJaHaeGyeong("####자####해####경");

void Put(std::string& out, std::uint64_t value, const NumberFormat::Compiled& format) {
    // AppendValue adds to the end, so the previous text has to go first.
    out.clear();
    NumberFormat::AppendValue(out, value, format);
}

int DigitsMinusOne(std::uint64_t x) {
    // Zero has no leading digit and gets -1, which keeps it apart from 1 to 9, which give 0.
    if (x == 0) return -1;
    int d = 0;
    while (x >= 10) {
        x /= 10;
        ++d;
    }
    return d;
}
}  // namespace

PlayManager::PlayManager() { instance = this; }

PlayManager::~PlayManager() {
    if (instance == this) instance = nullptr;
}

void PlayManager::ArrangeUnit(std::uint64_t lowValue, std::uint64_t highValue, std::string& resultLow,
                              std::string& resultHigh, bool detailed) {
    // A copy, because a low part of 10^16 or more adds its carry here before the high text is
    // made.
    std::uint64_t h = highValue;

    if (lowValue == 0) {
        // Only a zero amount shows "0"; otherwise the high text stands alone.
        if (highValue == 0) resultLow.assign(1, '0');
        else resultLow.clear();
    } else if (lowValue < k1e4) {
        Put(resultLow, lowValue, kGrouped);
    } else if (lowValue < k1e8) {
        if (lowValue % k1e4 == 0) Put(resultLow, lowValue / k1e4, kMan);
        else Put(resultLow, lowValue, kManDigits);
    } else if (lowValue < k1e12) {
        // Digits below 만 are dropped: 123456789 becomes 12345, that is 1 억 and 2345 만.
        std::uint64_t q = lowValue / k1e4;
        if (q % k1e4 == 0) Put(resultLow, q / k1e4, kEok);
        else Put(resultLow, q, kEokMan);
    } else if (!detailed) {
        std::uint64_t q = lowValue / k1e12;
        if (lowValue < k1e16) {
            Put(resultLow, q, kJo);
        } else {
            // A low part that was not normalised carries its 경 into the high text.
            h += q / k1e4;
            // For a low part of 23000000000000000, q is 23000: 2 goes to the high part and 3000 조
            // stays here.
            std::uint64_t r = q % k1e4;
            if (r == 0) resultLow.clear();
            else Put(resultLow, r, kJo);
        }
    } else {
        // Counted in 억, so the last four digits of q are the 억 group and the rest is 조.
        std::uint64_t q = lowValue / k1e8;
        if (lowValue < k1e16) {
            if (q % k1e4 == 0) Put(resultLow, lowValue / k1e12, kJo);
            else Put(resultLow, q, kJoEok);
        } else {
            h += lowValue / k1e16;
            // The 경 just carried into h must leave q, or it would be shown twice.
            q %= k1e8;
            if (q == 0) resultLow.clear();
            else if (q % k1e4 == 0) Put(resultLow, q / k1e4, kJo);
            else Put(resultLow, q, kJoEok);
        }
    }

    // From here h is final. Trailing groups that are zero select a format without them: 100020000
    // is divided down to 10002 and shown as 자 and 해 only.
    if (h == 0) {
        resultHigh.clear();
    } else if (h < k1e4) {
        Put(resultHigh, h, kGyeong);
    } else if (h < k1e8) {
        if (h % k1e4 == 0) Put(resultHigh, h / k1e4, kHae);
        else Put(resultHigh, h, kHaeGyeong);
    } else if (h % k1e8 == 0) {
        Put(resultHigh, h / k1e8, kJa);
    } else if (h % k1e4 == 0) {
        Put(resultHigh, h / k1e4, kJaHae);
    } else {
        Put(resultHigh, h, kJaHaeGyeong);
    }
}

bool PlayManager::CheckLowUnitRange(std::uint64_t n1, std::uint64_t n2) {
    // Two values of 100000000 give 8 + 8 = 16 and pass; make one of them 1000000000 and the sum of
    // 17 fails.
    return DigitsMinusOne(n1) + DigitsMinusOne(n2) <= 16;
}

void PlayManager::SetMoneyReward(std::uint64_t& rewardLow, std::uint64_t& rewardHigh, int clearTime) {
    // With no manager the factor is 0. With the default of 5 touches, a clearTime of 60 gives 300.
    int average = instance ? instance->averageTouch : 0;
    TouchMoneyManager::Multiply(static_cast<int>(static_cast<long long>(clearTime) * average), rewardLow, rewardHigh);
}

void PlayManager::LackOfMoney() {
    messageManager->ShowMessage("돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!", 1);
    SoundBoard::Refusal();
}

void PlayManager::LackOfPassengerLimit() {
    messageManager->ShowMessage("감당할수 있는 승객을 초과했습니다.\n기관사를 고용해서 제한을 늘려주세요!", 1.5f);
    SoundBoard::Refusal();
}

void PlayManager::LackOfVehicleBase() {
    messageManager->ShowMessage("차량기지에 보관할 수 있는 공간이 부족합니다.\n차량기지를 추가해주세요!", 1);
    SoundBoard::Refusal();
}

void PlayManager::WaitAnimation(engine::Animation* animation, AfterAnimationPlay afterAnimation) {
    StartCoroutine(WaitAnimationEnd(animation, std::move(afterAnimation)));
}

// Both parameters are taken by value so that the coroutine owns the callback while suspended; a
// reference would dangle once WaitAnimation returns.
engine::Routine PlayManager::WaitAnimationEnd(engine::Animation* animation, AfterAnimationPlay afterAnimation) {
    co_await engine::WaitForClip{animation};
    // Calling an empty std::function throws, so a wait without a callback just ends.
    if (afterAnimation) afterAnimation();
}

void PlayManager::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "PlayManager", index, LackOfMoney);
    METRO_METHOD(reg, "PlayManager", index, LackOfPassengerLimit);
    METRO_METHOD(reg, "PlayManager", index, LackOfVehicleBase);
}
