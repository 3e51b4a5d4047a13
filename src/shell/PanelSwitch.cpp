#include "shell/PanelSwitch.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

void PanelSwitch::Set(const std::string& path, bool on) {
    engine::GameObject* o = canvas ? canvas->Find(path) : nullptr;
    if (!o) {
        engine::Debug::Log("panel switch: no object Canvas/" + path);
        return;
    }
    o->SetActive(on);
}

void PanelSwitch::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "PanelSwitch", index, Show);
    METRO_METHOD(reg, "PanelSwitch", index, Hide);
}
