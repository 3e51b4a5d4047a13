#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class ContinuousPurchase;
class MessageManager;
struct SettingData;

// The option menu: effect and music volume, the switches, hold-to-buy speed, and the
// reset / developer entries. Settings live in SettingData and are saved with the game.
class SettingManager : public engine::Behaviour {
public:
    METRO_CLASS_VALUE(SettingManager, SettingManager*, instance, nullptr);
    void Register(engine::Registry& reg, int index = -1);

    std::shared_ptr<SettingData> settingData;
    engine::GameObject* Main_Menu = nullptr;
    engine::GameObject* Option_Menu = nullptr;
    engine::GameObject* Reset_Menu = nullptr;
    engine::GameObject* Key_Menu = nullptr;
    engine::GameObject* PW_Menu = nullptr;
    engine::Slider* soundSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
    // The sliders' values beside them ("80%").
    engine::Text* soundValueText = nullptr;
    engine::Text* musicValueText = nullptr;
    std::vector<engine::AudioSource*> effectSounds;
    engine::Color Disabled_color = {0.55f, 0.58f, 0.64f, 1};
    engine::GameObject* Playtime = nullptr;
    engine::Image* Playtime_button = nullptr;
    engine::Text* playTime_text = nullptr;
    engine::Text* updateAlarm_text = nullptr;
    engine::Image* updateAlarm_optionbutton = nullptr;
    engine::Image* Peace_button = nullptr;
    engine::Text* peace_text = nullptr;
    engine::Image* addedMoneyEImg = nullptr;
    engine::Text* addedMoneyEText = nullptr;
    float epFastInterval = 0.15f;
    float epNormalInterval = 0.25f;
    int targetFrameRate = 60;
    ContinuousPurchase* continuousPurchase = nullptr;
    MessageManager* messageManager = nullptr;
    std::vector<engine::Image*> easyPurchaseButtons;
    engine::Image* backupRecommendImg = nullptr;
    engine::Text* backupRecommendText = nullptr;
    // The developer test panel's entry: the password field, what it opens, and the
    // MD5 of the password (a data setting; empty keeps the panel shut).
    engine::InputField* PW_Input = nullptr;
    engine::GameObject* Key_Content = nullptr;
    std::string developerPasswordMd5;

    // The settings other parts read. Before the scene has a state they read as defaults.
    float SoundVolume() const;
    void SoundVolume(float v);
    bool PlaytimeActive() const;
    void PlaytimeActive(bool v);
    bool UpdateAlarm() const;
    void UpdateAlarm(bool v);
    bool PeaceEventGameActive() const;
    void PeaceEventGameActive(bool v);
    bool PeddlerEventGameActive() const;
    void PeddlerEventGameActive(bool v);
    int EasyPurchaseType() const;
    void EasyPurchaseType(int v);
    bool AddedMoneyEffect() const;
    void AddedMoneyEffect(bool v);
    // Three states: 0 (never set) reads as on and is stored as 1, 1 on, 2 off.
    bool BackupRecommend();
    void BackupRecommend(bool v);

    // A stored value out of its range is put back to its default and logged.
    static void Sanitize(SettingData& s);

    void PressKey(int nKey);
    void PressKey_Key(int nKey);
    void SetEasyPurchaseSpeed(int type);
    void VolumeSet();
    void MusicVolumeSet();
    // Opens the developer panel when the typed password matches; the field is cleared either way.
    void CheckPassword();

    SettingManager();
    ~SettingManager() override;
    void Start() override;
    // Applies every stored setting and shows it on its switch (at start, and after a cloud load).
    void ShowHeldState();

private:
    void ApplyPlaytime(bool on);
    void ApplyUpdateAlarm(bool on);
    void ApplyMiniGame(bool on);
    void ApplyAddedMoneyEffect(bool on);
    void ApplyBackupRecommend(bool on);
    void Paint(engine::Image* img, engine::Text* text, bool on, const char* onText, const char* offText);
    static void ShowPercent(engine::Text* text, const engine::Slider* slider);
};
