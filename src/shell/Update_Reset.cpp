#include "shell/Update_Reset.h"

#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

void Update_Reset::Start() {
    balace_updated = engine::Engine::Get().prefs().GetInt(kKey, 0);
    // A brand-new player had no balance before this one: nothing to tell.
    const auto* p = PlayManager::instance ? PlayManager::instance->playData.get() : nullptr;
    if (balace_updated != 2 && p && p->notTutorialPlayed && p->playTimeHour == 0 && p->playTimeMin == 0 &&
        p->playTimeSec == 0) {
        balace_updated = 2;
        SaveUpdated();
        return;
    }
    if (balace_updated != 2) {
        if (Update_Reset_Menu) Update_Reset_Menu->SetActive(true);
        balace_updated = 2;
    }
}

void Update_Reset::SaveUpdated() { engine::Engine::Get().prefs().SetInt(kKey, balace_updated); }

void Update_Reset::PressKey(int nKey) {
    // Closing the notice is when it counts as read; otherwise it came back at every launch.
    if (nKey == 0) {
        if (Check_Reset_Menu) Check_Reset_Menu->SetActive(true);
    } else if (nKey == 1) {
        if (Update_Reset_Menu) Update_Reset_Menu->SetActive(false);
        SaveUpdated();
    } else if (nKey == 3) {
        if (Update_Reset_Menu) Update_Reset_Menu->SetActive(false);
        if (Check_Reset_Menu) Check_Reset_Menu->SetActive(false);
        SaveUpdated();
    }
}

void Update_Reset::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "Update_Reset", index, Update_Reset_Menu);
    METRO_FIELD(reg, "Update_Reset", index, Check_Reset_Menu);
    METRO_METHOD(reg, "Update_Reset", index, PressKey);
}
