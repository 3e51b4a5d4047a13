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
}

void ScrollController::PressKey(int nKey) {
    if (nKey != 0) return;
    isScoll = isScoll == 0 ? 1 : 0;
    Apply();
}

void ScrollController::Register(engine::Registry& reg, int index) {
    reg.FieldSlot("ScrollController", index, "Onoff_text", Onoff_text);
    reg.FieldList("ScrollController", index, "Scrolls_main", Scrolls_main);
    reg.FieldList("ScrollController", index, "Scrolls_assets", Scrolls_assets);
    reg.Method("ScrollController", index, "PressKey", this, &ScrollController::PressKey);
}
