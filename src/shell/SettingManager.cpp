#include "shell/SettingManager.h"

#include <cmath>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Md5.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/SettingData.h"
#include "ui/ContinuousPurchase.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"

namespace {
const SettingData& Defaults() {
    static const SettingData d;
    return d;
}
const engine::Color kWhite = {1, 1, 1, 1};
const engine::Color kChosen = {0.5f, 0.5f, 0.5f, 1};
}  // namespace

SettingManager::SettingManager() { instance = this; }
SettingManager::~SettingManager() {
    if (instance == this) instance = nullptr;
}

#define SETTING_GET(field) (settingData ? settingData->field : Defaults().field)
float SettingManager::SoundVolume() const { return SETTING_GET(soundVolume); }
void SettingManager::SoundVolume(float v) {
    if (settingData) settingData->soundVolume = v;
}
bool SettingManager::PlaytimeActive() const { return SETTING_GET(playTimeActive); }
void SettingManager::PlaytimeActive(bool v) {
    if (settingData) settingData->playTimeActive = v;
}
bool SettingManager::UpdateAlarm() const { return SETTING_GET(updateAlarm); }
void SettingManager::UpdateAlarm(bool v) {
    if (settingData) settingData->updateAlarm = v;
}
bool SettingManager::PeaceEventGameActive() const { return SETTING_GET(peaceEventGameActive); }
void SettingManager::PeaceEventGameActive(bool v) {
    if (settingData) settingData->peaceEventGameActive = v;
}
bool SettingManager::PeddlerEventGameActive() const { return SETTING_GET(peddlerEventGameActive); }
void SettingManager::PeddlerEventGameActive(bool v) {
    if (settingData) settingData->peddlerEventGameActive = v;
}
int SettingManager::EasyPurchaseType() const { return SETTING_GET(easyPurchaseType); }
void SettingManager::EasyPurchaseType(int v) {
    if (settingData) settingData->easyPurchaseType = v;
}
bool SettingManager::AddedMoneyEffect() const { return SETTING_GET(addedMoneyEffect); }
void SettingManager::AddedMoneyEffect(bool v) {
    if (settingData) settingData->addedMoneyEffect = v;
}
#undef SETTING_GET

bool SettingManager::BackupRecommend() {
    if (!settingData) return true;
    // A record from before the setting existed holds 0: it reads as on from now on.
    if (settingData->backupRecommend == 0) settingData->backupRecommend = 1;
    return settingData->backupRecommend == 1;
}
void SettingManager::BackupRecommend(bool v) {
    if (settingData) settingData->backupRecommend = v ? 1 : 2;
}

void SettingManager::Sanitize(SettingData& s) {
    const SettingData& d = Defaults();
    if (!std::isfinite(s.soundVolume) || s.soundVolume < 0 || s.soundVolume > 1) {
        engine::Debug::Log("settings: sound volume " + std::to_string(s.soundVolume) + " is out of 0..1; reads as 1");
        s.soundVolume = d.soundVolume;
    }
    if (s.easyPurchaseType < 0 || s.easyPurchaseType > 2) {
        engine::Debug::Log("settings: hold-to-buy speed " + std::to_string(s.easyPurchaseType) +
                           " is not 0, 1 or 2; reads as 1");
        s.easyPurchaseType = d.easyPurchaseType;
    }
    if (s.backupRecommend < 0 || s.backupRecommend > 2) {
        engine::Debug::Log("settings: backup recommendation " + std::to_string(s.backupRecommend) +
                           " is not 0, 1 or 2; reads as on");
        s.backupRecommend = d.backupRecommend;
    }
}

void SettingManager::Start() {
    // The desktop loop paces itself by this; the headless clock ignores it.
    engine::Screen::SetTargetFrameRate(targetFrameRate);
    ShowHeldState();
}

void SettingManager::ShowHeldState() {
    if (DataManager::instance) settingData = DataManager::instance->Held<SettingData>();
    if (settingData) Sanitize(*settingData);
    if (soundSlider) soundSlider->SetValueWithoutNotify(SoundVolume());
    VolumeSet();
    if (musicSlider && SoundBoard::instance) musicSlider->SetValueWithoutNotify(SoundBoard::instance->MusicVolume());
    ShowPercent(musicValueText, musicSlider);
    ApplyPlaytime(PlaytimeActive());
    ApplyUpdateAlarm(UpdateAlarm());
    ApplyMiniGame(PeaceEventGameActive());
    SetEasyPurchaseSpeed(EasyPurchaseType());
    ApplyAddedMoneyEffect(AddedMoneyEffect());
    ApplyBackupRecommend(BackupRecommend());
}

void SettingManager::VolumeSet() {
    float v = soundSlider ? soundSlider->value() : SoundVolume();
    SoundVolume(v);
    engine::AudioSource::masterVolume = v;
    for (auto* s : effectSounds)
        if (s) s->volume = v;
    ShowPercent(soundValueText, soundSlider);
}

void SettingManager::MusicVolumeSet() {
    if (musicSlider && SoundBoard::instance) SoundBoard::instance->SetMusicVolume(musicSlider->value());
    ShowPercent(musicValueText, musicSlider);
}

void SettingManager::ShowPercent(engine::Text* text, const engine::Slider* slider) {
    if (!text || !slider) return;
    const float span = slider->maxValue - slider->minValue;
    const float share = span > 0 ? (slider->value() - slider->minValue) / span : 0;
    text->text = std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

void SettingManager::Paint(engine::Image* img, engine::Text* text, bool on, const char* onText, const char* offText) {
    if (img) img->color = on ? kWhite : Disabled_color;
    if (text) text->text = on ? onText : offText;
}

void SettingManager::ApplyPlaytime(bool on) {
    PlaytimeActive(on);
    if (Playtime) Playtime->SetActive(on);
    Paint(Playtime_button, playTime_text, on, "플레이시간: ON", "플레이시간: OFF");
}
void SettingManager::ApplyUpdateAlarm(bool on) {
    UpdateAlarm(on);
    Paint(updateAlarm_optionbutton, updateAlarm_text, on, "패치노트 알림: ON", "패치노트 알림: OFF");
}
void SettingManager::ApplyMiniGame(bool on) {
    // One switch for both mini-games: crimes and the peddler stop and start together.
    PeaceEventGameActive(on);
    PeddlerEventGameActive(on);
    Paint(Peace_button, peace_text, on, "미니게임 ON", "미니게임 OFF");
}
void SettingManager::ApplyAddedMoneyEffect(bool on) {
    AddedMoneyEffect(on);
    Paint(addedMoneyEImg, addedMoneyEText, on, "수익 효과 ON", "수익 효과 OFF");
}
void SettingManager::ApplyBackupRecommend(bool on) {
    BackupRecommend(on);
    Paint(backupRecommendImg, backupRecommendText, on, "백업 권유: ON", "백업 권유: OFF");
}

void SettingManager::SetEasyPurchaseSpeed(int type) {
    EasyPurchaseType(type);
    if (type < 0 || type > 2) return;
    if (continuousPurchase) {
        continuousPurchase->isAllowedEasyPurchase = type != 2;
        if (type == 0) continuousPurchase->purchaseInterval = epFastInterval;
        if (type == 1) continuousPurchase->purchaseInterval = epNormalInterval;
    }
    for (size_t i = 0; i < easyPurchaseButtons.size(); ++i)
        if (easyPurchaseButtons[i]) easyPurchaseButtons[i]->color = int(i) == type ? kChosen : kWhite;
}

void SettingManager::PressKey(int nKey) {
    switch (nKey) {
        case 1:
            if (Main_Menu) Main_Menu->SetActive(true);
            if (Option_Menu) Option_Menu->SetActive(false);
            if (DataManager::instance) DataManager::instance->SaveAll();
            break;
        case 2:
            if (Reset_Menu) Reset_Menu->SetActive(true);
            break;
        case 3:
            // The desktop game has no phone platform, but the developer entry still asks its password.
            if (Key_Menu) Key_Menu->SetActive(true);
            if (PW_Menu) PW_Menu->SetActive(true);
            if (Key_Content) Key_Content->SetActive(false);
            break;
        case 5: ApplyPlaytime(!PlaytimeActive()); break;
        case 7: ApplyUpdateAlarm(!UpdateAlarm()); break;
        case 9: ApplyMiniGame(!PeaceEventGameActive()); break;
        case 11: ApplyAddedMoneyEffect(!AddedMoneyEffect()); break;
        case 12: ApplyBackupRecommend(!BackupRecommend()); break;
        default: break;
    }
}

void SettingManager::PressKey_Key(int nKey) {
    if (nKey == 1 && Key_Menu) Key_Menu->SetActive(false);
}

void SettingManager::CheckPassword() {
    if (!PW_Input) return;
    std::string typed = PW_Input->text;
    PW_Input->text.clear();
    bool ok = !developerPasswordMd5.empty() && !typed.empty() && Md5::Hex(typed) == developerPasswordMd5;
    engine::Debug::Log(ok ? "settings: developer panel opened" : "settings: developer password refused");
    if (!ok) {
        if (messageManager) messageManager->ShowMessage("비밀번호가 맞지 않습니다.", 1.5f);
        return;
    }
    if (PW_Menu) PW_Menu->SetActive(false);
    if (Key_Content) Key_Content->SetActive(true);
}

void SettingManager::Register(engine::Registry& reg, int index) {
    const char* c = "SettingManager";
    METRO_FIELD(reg, c, index, Main_Menu);
    METRO_FIELD(reg, c, index, Option_Menu);
    METRO_FIELD(reg, c, index, Reset_Menu);
    METRO_FIELD(reg, c, index, Key_Menu);
    METRO_FIELD(reg, c, index, PW_Menu);
    METRO_FIELD(reg, c, index, PW_Input);
    METRO_FIELD(reg, c, index, Key_Content);
    METRO_FIELD(reg, c, index, soundSlider);
    METRO_FIELD(reg, c, index, musicSlider);
    METRO_FIELD(reg, c, index, soundValueText);
    METRO_FIELD(reg, c, index, musicValueText);
    METRO_FIELD(reg, c, index, Playtime);
    METRO_FIELD(reg, c, index, Playtime_button);
    METRO_FIELD(reg, c, index, playTime_text);
    METRO_FIELD(reg, c, index, updateAlarm_text);
    METRO_FIELD(reg, c, index, updateAlarm_optionbutton);
    METRO_FIELD(reg, c, index, Peace_button);
    METRO_FIELD(reg, c, index, peace_text);
    METRO_FIELD(reg, c, index, addedMoneyEImg);
    METRO_FIELD(reg, c, index, addedMoneyEText);
    METRO_FIELD_LIST(reg, c, index, easyPurchaseButtons);
    METRO_FIELD(reg, c, index, backupRecommendImg);
    METRO_FIELD(reg, c, index, backupRecommendText);
    METRO_METHOD(reg, c, index, PressKey);
    METRO_METHOD(reg, c, index, PressKey_Key);
    METRO_METHOD(reg, c, index, SetEasyPurchaseSpeed);
    // The sliders pass their value; both read it from the slider itself.
    reg.AddHandler(c, index, "VolumeSet", 1, [this](const std::vector<engine::Arg>&) { VolumeSet(); });
    reg.AddHandler(c, index, "MusicVolumeSet", 1, [this](const std::vector<engine::Arg>&) { MusicVolumeSet(); });
    METRO_METHOD(reg, c, index, CheckPassword);
}
