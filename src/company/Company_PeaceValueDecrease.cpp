#include "company/Company_PeaceValueDecrease.h"

#include "company/Company_Peace_Controller.h"
#include "company/ConditionDecay.h"

namespace {
struct Tier {
    int waitLo, waitHi, fallLo, fallHi;
};
constexpr Tier kTiers[] = {{50, 70, 0, 4}, {45, 60, 2, 6}, {40, 50, 4, 8}};
}  // namespace

int Company_PeaceValueDecrease::DrawWait() {
    const Tier& t = kTiers[ConditionDecayTier()];
    return DrawBetween(t.waitLo, t.waitHi);
}

int Company_PeaceValueDecrease::DrawFall() {
    const Tier& t = kTiers[ConditionDecayTier()];
    return DrawBetween(t.fallLo, t.fallHi);
}

void Company_PeaceValueDecrease::Start() {
    waitTime = DrawWait();
    StartCoroutine(Decrease());
}

engine::Routine Company_PeaceValueDecrease::Decrease() {
    while (true) {
        co_await engine::WaitForSeconds{static_cast<double>(waitTime)};
        if (peace_Controller) {
            int v = peace_Controller->PeaceValue() - DrawFall();
            peace_Controller->PeaceValue(v < -100 ? -100 : v);
            peace_Controller->SetInfoText();
        }
        waitTime = DrawWait();
    }
}
