/*
 * Swaps the crowd picture in a loop whose pace follows TouchEarning's random factor. Each pass of
 * ChangeImage reads the factor, picks a sprite list, starts or stops the glow animation and
 * returns the wait that ChangeImageLoop uses next. A new factor therefore shows only when the
 * current wait is over.
 */
#include "economy/TouchMoneyImageControl.h"

#include "economy/TouchEarning.h"
#include "platform/Registry.h"

namespace {
const std::string& PickSprite(const std::vector<std::string>& sprites, int index) {
    // Static, so the reference returned for an index out of range stays valid.
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < sprites.size() ? sprites[static_cast<size_t>(index)] : none;
}
}  // namespace

void TouchMoneyImageControl::StopAdEffect() {
    if (!adEffectAni) return;
    adEffectAni->Stop();
    // Back to the clip's first pose, so a glow stopped halfway does not stay on the crowd.
    if (auto* state = (*adEffectAni)[adEffectAni->defaultClip]) {
        state->time = 0;
        adEffectAni->Sample(adEffectAni->defaultClip);
    }
}

void TouchMoneyImageControl::Start() { StartCoroutine(ChangeImageLoop()); }

int TouchMoneyImageControl::GetNextIndex() {
    currentIndex = currentIndex == 0 ? 1 : 0;
    return currentIndex;
}

// A factor of 85 gives the thin crowd every 1.2 seconds, 130 the busy one every 0.8, and 260 the
// busy one every 0.5 with the animation. The initial factor 0 counts as thin.
float TouchMoneyImageControl::ChangeImage() {
    std::uint64_t f = TouchEarning::passengerRandomFactor;
    float wait;
    if (f < 100) {
        wait = 1.2f;
        if (peopleImage) peopleImage->sprite = PickSprite(lessPeopleSprite, GetNextIndex());
        StopAdEffect();
        // Set after StopAdEffect so that white replaces any tint the sampled pose leaves.
        if (peopleImage) peopleImage->color = engine::Color::White();
    } else if (f < 140) {
        wait = 0.8f;
        if (peopleImage) peopleImage->sprite = PickSprite(manyPeopleSprite, GetNextIndex());
        StopAdEffect();
        if (peopleImage) peopleImage->color = engine::Color::White();
    } else {
        // Only while a colour card multiplies the factor.
        wait = 0.5f;
        if (peopleImage) peopleImage->sprite = PickSprite(manyPeopleSprite, GetNextIndex());
        if (adEffectAni) adEffectAni->Play();
    }
    return wait;
}

engine::Routine TouchMoneyImageControl::ChangeImageLoop() {
    float wait = 1.0f;
    while (true) {
        co_await engine::WaitForSeconds{wait};
        wait = ChangeImage();
    }
}

void TouchMoneyImageControl::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "TouchMoneyImageControl", index, peopleImage);
    METRO_FIELD(reg, "TouchMoneyImageControl", index, adEffectAni);
}
