#include "shell/ScrollController.h"
#include "platform/Registry.h"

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
    for (auto* b : pageButtons)
        if (b) b->SetActive(!on);
}

void ScrollController::Page(int list, int direction) {
    if (list != 0 && list != 1) return;
    for (auto* s : list == 0 ? Scrolls_main : Scrolls_assets)
        if (s) s->Page(direction);
}

void ScrollController::PressKey(int nKey) {
    if (nKey != 0) return;
    isScoll = isScoll == 0 ? 1 : 0;
    Apply();
}

void ScrollController::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "ScrollController", index, Onoff_text);
    METRO_FIELD_LIST(reg, "ScrollController", index, Scrolls_main);
    METRO_FIELD_LIST(reg, "ScrollController", index, Scrolls_assets);
    METRO_METHOD(reg, "ScrollController", index, PressKey);
    METRO_FIELD_LIST(reg, "ScrollController", index, pageButtons);
    METRO_METHOD(reg, "ScrollController", index, Page);
}
