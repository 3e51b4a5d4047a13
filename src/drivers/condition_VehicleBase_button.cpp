#include "drivers/condition_VehicleBase_button.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace {
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void condition_VehicleBase_button::Start() {
    // The status panel itself is the main screen's menu frame.
    if (!condition_vechicle_Menu)
        condition_vechicle_Menu = engine::Engine::Get().root().Find("Canvas/Panels/ConditionVehicleBase");
}

void condition_VehicleBase_button::PressKey(int nKey) {
    switch (nKey) {
        case 0: Show(Busan_Menu, true); break;
        case 1: Show(Busan_Menu, false); break;
        case 2: Show(condition_vechicle_Menu, false); break;
        case 3: Show(Daegu_Menu, true); break;
        case 4: Show(Daegu_Menu, false); break;
        case 5: Show(MP2_Menu, true); break;
        case 6: Show(MP2_Menu, false); break;
        default: break;
    }
}

void condition_VehicleBase_button::DownMenu() {
    const char* clip = "condition_VehicleBase";
    if (!isdowned) {
        if (OtherLines_ani) {
            if (auto* s = (*OtherLines_ani)[clip]) {
                s->time = 0;
                s->speed = 1;
            }
            OtherLines_ani->Play(clip);
        }
        if (other_text) other_text->text = "▲다른노선▲";
    } else {
        if (OtherLines_ani) {
            if (auto* s = (*OtherLines_ani)[clip]) {
                s->time = s->length();
                s->speed = -1;
            }
            OtherLines_ani->Play(clip);
        }
        if (other_text) other_text->text = "▼다른노선▼";
    }
    isdowned = !isdowned;
}

void condition_VehicleBase_button::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "condition_VehicleBase_button", index, Busan_Menu);
    METRO_FIELD(reg, "condition_VehicleBase_button", index, Daegu_Menu);
    METRO_FIELD(reg, "condition_VehicleBase_button", index, MP2_Menu);
    METRO_FIELD(reg, "condition_VehicleBase_button", index, OtherLines_ani);
    METRO_FIELD(reg, "condition_VehicleBase_button", index, other_text);
    METRO_METHOD(reg, "condition_VehicleBase_button", index, PressKey);
    METRO_METHOD(reg, "condition_VehicleBase_button", index, DownMenu);
}
