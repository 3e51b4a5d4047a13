#include "shell/ScrollController.h"

#include "platform/ClassStatics.h"

void ScrollController::Start() {
    // The flag outlives a scene reload; the new scroll views must follow it.
    if (isScoll == 1) Apply();
}

void ScrollController::Apply() {
    bool on = isScoll == 0;
    if (Onoff_text) Onoff_text->text = on ? "스크롤\n끄기" : "스크롤\n켜기";
    for (auto* list : {&Scrolls_main, &Scrolls_assets})
        for (auto* s : *list)
            if (s) s->vertical = on;
}

void ScrollController::PressKey(int nKey) {
    if (nKey != 0) return;
    isScoll = isScoll == 0 ? 1 : 0;
    Apply();
}

namespace {
// A fresh process starts these as their definitions do.
const bool kFreshStart = engine::ClassStatics::Add([] {
    ScrollController::isScoll = 0;
});
}  // namespace
