#include "shell/ScrollHint.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectLayout.h"
#include "platform/ScrollRect.h"

namespace {
void Show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void ScrollHint::Start() {
    view_ = gameObject->GetComponent<engine::ScrollRect>();
    if (engine::GameObject* box = gameObject->parent()) {
        bar_ = box->Find("ScrollBar");
        thumb_ = bar_ ? bar_->Find("Thumb") : nullptr;
        fadeTop_ = box->Find("FadeTop");
        fadeBottom_ = box->Find("FadeBottom");
        moreUp_ = box->Find("MoreUp");
        moreDown_ = box->Find("MoreDown");
    }
    if (view_) view_->onScrolled = [this] { Refresh(); };
    Refresh();
    StartCoroutine(Watch());
}

void ScrollHint::OnEnable() {
    if (started) {
        Refresh();
        StartCoroutine(Watch());
    }
}

// Entries come and go (a menu entry shown later): a slow look keeps the hints true. Scrolling
// refreshes at once; once a second is enough for the rare entry that appears, and keeps the
// look from waking frames of its own four times a second.
engine::Routine ScrollHint::Watch() {
    while (true) {
        co_await engine::WaitForSeconds{1};
        Refresh();
    }
}

void ScrollHint::Refresh() {
    if (!view_ || !view_->content) return;
    engine::RectLayout::Rect view;
    engine::RectLayout::Xform xf;
    engine::RectLayout::Resolve(*gameObject, view, xf);
    const engine::RectLayout::Rect inner = engine::RectLayout::Local(view_->content->rect, view);
    const float range = std::max(0.0f, inner.h - view.h);
    const float at = std::clamp(view_->content->rect.anchoredPosition.y, 0.0f, range);
    const bool more = range > 0.5f;
    Show(bar_, more);
    Show(fadeTop_, more && at > 0.5f);
    Show(moreUp_, more && at > 0.5f);
    Show(fadeBottom_, more && at < range - 0.5f);
    Show(moreDown_, more && at < range - 0.5f);
    if (!more || !bar_ || !thumb_) return;
    // The thumb hangs from the top of its track: its height the visible share, its offset the
    // share scrolled past.
    const float track = engine::RectLayout::Local(bar_->rect, view).h;
    const float h = std::max(24.0f, track * view.h / inner.h);
    auto& t = thumb_->rect;
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 1};
    t.sizeDelta = {0, h};
    t.anchoredPosition = {0, -(track - h) * at / range};
}
