#pragma once
#include "platform/Behaviour.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

// On a scroll view: shows that there is more than fits. A bar beside the view with a thumb of
// the visible share, and at each cut edge a fade with an arrow while entries lie beyond it.
// The pieces are the view's siblings: "ScrollBar" (with "Thumb"), "FadeTop", "FadeBottom",
// "MoreUp" and "MoreDown"; a missing one is simply not drawn.
class ScrollHint : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    // Places the thumb and shows the edges for where the view stands now.
    void Refresh();

private:
    engine::Routine Watch();
    engine::ScrollRect* view_ = nullptr;
    engine::GameObject *bar_ = nullptr, *thumb_ = nullptr, *fadeTop_ = nullptr, *fadeBottom_ = nullptr;
    engine::GameObject *moreUp_ = nullptr, *moreDown_ = nullptr;
};
