#include "shell/Update_ConnectToBlog.h"

#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "shell/SettingManager.h"
#include "state/DataManager.h"

int Update_ConnectToBlog::RecentViewedVersionCode() const {
    return PlayManager::instance ? PlayManager::instance->playData->patchNoteVersionCode : 0;
}
void Update_ConnectToBlog::RecentViewedVersionCode(int v) {
    if (PlayManager::instance) PlayManager::instance->playData->patchNoteVersionCode = v;
}

void Update_ConnectToBlog::Start() {
    bool alarm = settings ? settings->UpdateAlarm() : true;
    // A brand-new player starts on this patch note; there is nothing new to show them yet.
    const auto* p = PlayManager::instance ? PlayManager::instance->playData.get() : nullptr;
    if (p && p->notTutorialPlayed && p->playTimeHour == 0 && p->playTimeMin == 0 && p->playTimeSec == 0) {
        RecentViewedVersionCode(versionCode);
        return;
    }
    if (RecentViewedVersionCode() != versionCode && alarm) {
        if (connectToblog_Menu) connectToblog_Menu->SetActive(true);
        RecentViewedVersionCode(versionCode);
    }
}

void Update_ConnectToBlog::PressKey(int nKey) {
    if (nKey == 0) {
        if (DataManager::instance) DataManager::instance->SaveAll();
        if (!URL.empty()) engine::Application::OpenURL(URL);
        if (connectToblog_Menu) connectToblog_Menu->SetActive(false);
    } else if (nKey == 1) {
        if (connectToblog_Menu) connectToblog_Menu->SetActive(false);
    } else if (nKey == 2) {
        if (connectToblog_Menu) connectToblog_Menu->SetActive(true);
    }
}

void Update_ConnectToBlog::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "Update_ConnectToBlog", index, connectToblog_Menu);
    METRO_METHOD(reg, "Update_ConnectToBlog", index, PressKey);
}
