#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}
class SettingManager;

// The patch-note notice: once per new patch note while the alarm is on; links to the notes.
class Update_ConnectToBlog : public engine::Behaviour {
public:
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* connectToblog_Menu = nullptr;
    int versionCode = 0;
    std::string URL;
    SettingManager* settings = nullptr;

    int RecentViewedVersionCode() const;
    void RecentViewedVersionCode(int v);

    void Start() override;
    // 0 saves, opens the notes and closes; 1 closes; 2 shows the notice again.
    void PressKey(int nKey);
};
