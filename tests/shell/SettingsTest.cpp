#include <cmath>
#include <filesystem>
#include <fstream>

#include "economy/PlayManager.h"
#include "shell/SettingManager.h"
#include "shell/SettingsModule.h"
#include "shell/Update_ConnectToBlog.h"
#include "shell/Update_Reset.h"
#include "shell/button_Reset.h"
#include "state/DataManager.h"
#include "state/SettingData.h"
#include "support/GameFixture.h"
#include "ui/ContinuousPurchase.h"

namespace {

class Settings : public GameFixture {
protected:
    SettingManager* sm() { return SettingManager::instance; }
    SettingData& data() { return *DataManager::instance->Held<SettingData>(); }
    // Saves `edit`ed settings and starts the game again on them.
    template <class F>
    void RestartWith(F edit) {
        edit(data());
        Call("DataManager.SaveAll()");
        engine::Engine::Get().DestroyScene();
        Boot();
    }
    bool Logged(const std::string& part) const {
        for (auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Settings, BackupRecommendationHasThreeStates) {
    RestartWith([](SettingData& s) { s.backupRecommend = 0; });  // a record from before the setting
    EXPECT_TRUE(sm()->BackupRecommend());
    EXPECT_EQ(data().backupRecommend, 1);
    EXPECT_EQ(sm()->backupRecommendText->text, "백업 권유: ON");
    Call("SettingManager.PressKey(12)");
    EXPECT_EQ(data().backupRecommend, 2);
    EXPECT_FALSE(sm()->BackupRecommend());
    EXPECT_EQ(sm()->backupRecommendText->text, "백업 권유: OFF");
    EXPECT_EQ(sm()->backupRecommendImg->color, sm()->Disabled_color);
    Call("SettingManager.PressKey(12)");
    EXPECT_EQ(data().backupRecommend, 1);
}

TEST_F(Settings, StoredValuesOutOfRangeReadAsDefaultsAndAreLogged) {
    RestartWith([](SettingData& s) {
        s.soundVolume = -1;
        s.easyPurchaseType = 7;
        s.backupRecommend = 9;
    });
    EXPECT_FLOAT_EQ(data().soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSource::masterVolume, 1.0f);
    EXPECT_EQ(data().easyPurchaseType, 1);
    EXPECT_TRUE(sm()->BackupRecommend());
    EXPECT_TRUE(Logged("sound volume"));
    EXPECT_TRUE(Logged("hold-to-buy speed 7"));
    EXPECT_TRUE(Logged("backup recommendation 9"));
}

// The value beside each slider follows it: the stored one at start, then every move.
TEST_F(Settings, SlidersShowTheirValue) {
    RestartWith([](SettingData& s) { s.soundVolume = 0.35f; });
    ASSERT_NE(sm()->soundValueText, nullptr);
    ASSERT_NE(sm()->musicValueText, nullptr);
    EXPECT_EQ(sm()->soundValueText->text, "35%");
    EXPECT_EQ(sm()->musicValueText->text,
              std::to_string(static_cast<int>(std::lround(sm()->musicSlider->value() * 100))) + "%");
    sm()->soundSlider->SetValue(0.8f);
    sm()->musicSlider->SetValue(0);
    EXPECT_EQ(sm()->soundValueText->text, "80%");
    EXPECT_EQ(sm()->musicValueText->text, "0%");
}

TEST_F(Settings, HoldToBuySpeedsSetTheIntervalOrForbidIt) {
    ContinuousPurchase* cp = sm()->continuousPurchase;
    ASSERT_NE(cp, nullptr);
    struct Case {
        int type;
        bool allowed;
        float interval;
    } cases[] = {{2, false, -1}, {0, true, 0.15f}, {1, true, 0.25f}};
    for (auto c : cases) {
        Call("SettingManager.SetEasyPurchaseSpeed(" + std::to_string(c.type) + ")");
        EXPECT_EQ(cp->isAllowedEasyPurchase, c.allowed) << c.type;
        if (c.interval > 0) {
            EXPECT_FLOAT_EQ(cp->purchaseInterval, c.interval) << c.type;
        }
        EXPECT_EQ(data().easyPurchaseType, c.type);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sm()->easyPurchaseButtons[i]->color.r, i == c.type ? 0.5f : 1.0f) << c.type << " " << i;
    }
    // Kept across a restart.
    RestartWith([](SettingData& s) { s.easyPurchaseType = 2; });
    EXPECT_FALSE(sm()->continuousPurchase->isAllowedEasyPurchase);
}

TEST_F(Settings, SwitchesFlipTheirSettingTextAndColour) {
    struct Case {
        int key;
        bool SettingData::*field;
        engine::Text* SettingManager::*text;
        const char* off;
    } cases[] = {
        {5, &SettingData::playTimeActive, &SettingManager::playTime_text, "플레이시간: OFF"},
        {7, &SettingData::updateAlarm, &SettingManager::updateAlarm_text, "패치노트 알림: OFF"},
        {9, &SettingData::peaceEventGameActive, &SettingManager::peace_text, "미니게임 OFF"},
        {11, &SettingData::addedMoneyEffect, &SettingManager::addedMoneyEText, "수익 효과 OFF"},
    };
    for (auto& c : cases) {
        Call("SettingManager.PressKey(" + std::to_string(c.key) + ")");
        EXPECT_FALSE(data().*c.field) << c.key;
        EXPECT_EQ((sm()->*c.text)->text, c.off);
    }
    // One switch stops both mini-games; the play time leaves the screen.
    EXPECT_FALSE(data().peddlerEventGameActive);
    EXPECT_EQ(Query("SettingManager.Playtime"), "inactive");
    Call("SettingManager.PressKey(9)");
    EXPECT_TRUE(data().peaceEventGameActive);
    EXPECT_TRUE(data().peddlerEventGameActive);
    EXPECT_EQ(sm()->peace_text->text, "미니게임 ON");
    EXPECT_EQ(sm()->Peace_button->color.r, 1.0f);
}

TEST_F(Settings, ClosingTheOptionMenuSavesAndTheFrameRateNeverHoldsTheClock) {
    EXPECT_EQ(backend.targetFrameRate, 60);
    double before = engine::Time::time();
    Wait(30);
    EXPECT_NEAR(engine::Time::time() - before, 30, 1e-6);
    Call("SettingManager.PressKey(11)");
    Call("SettingManager.PressKey(1)");
    engine::Engine::Get().DestroyScene();
    Boot();
    EXPECT_FALSE(data().addedMoneyEffect);
}

TEST_F(Settings, DesignerValuesRefuseBadEntries) {
    std::string file = dataDir + "/settings.json";
    std::ofstream(file) << R"({"targetFrameRate": {"value": 0}, "epFastInterval": "fast",
                             "epNormalInterval": {"value": 0.3}, "developerPasswordMd5": {"value": "short"}})";
    std::vector<std::string> errors;
    OptionValues v = OptionValues::Load(file, &errors);
    EXPECT_EQ(v.targetFrameRate, 60);
    EXPECT_FLOAT_EQ(v.epFastInterval, 0.15f);
    EXPECT_FLOAT_EQ(v.epNormalInterval, 0.3f);
    EXPECT_EQ(v.developerPasswordMd5, "");
    EXPECT_EQ(errors.size(), 3u);
    errors.clear();
    OptionValues shipped = OptionValues::Load(Game::DefaultResourceDir() + "/settings.json", &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(shipped.developerPasswordMd5.size(), 32u);
}

TEST_F(Settings, DeveloperPanelOpensOnlyWithThePassword) {
    Call("SettingManager.PressKey(3)");
    EXPECT_EQ(Query("SettingManager.PW_Menu"), "active");
    sm()->PW_Input->text = "guess";
    Call("SettingManager.CheckPassword()");
    EXPECT_EQ(Query("SettingManager.Key_Content"), "inactive");
    EXPECT_EQ(sm()->PW_Input->text, "");
    sm()->developerPasswordMd5 = "7651a5cfe8547ff71dbfd668a9897dc8";
    sm()->PW_Input->text = "metro-dev";
    Call("SettingManager.CheckPassword()");
    EXPECT_EQ(Query("SettingManager.Key_Content"), "active");
    EXPECT_EQ(Query("SettingManager.PW_Menu"), "inactive");
    for (auto& t : traces) EXPECT_EQ(t.find("metro-dev"), std::string::npos) << t;
    Call("SettingManager.PressKey_Key(1)");
    EXPECT_EQ(Query("SettingManager.Key_Menu"), "inactive");
}

TEST_F(Settings, ResetNeedsTheConfirmationAndBacksUpFirst) {
    Call("DataManager.SaveAll()");
    PlayManager::instance->playData->playTimeMin = 42;
    Call("DataManager.SaveAll()");
    auto* reset = Manager<button_Reset>("button_Reset");
    ASSERT_NE(reset, nullptr);
    Call("SettingManager.PressKey(2)");
    Call("button_Reset.PressKey(2)");  // the confirmation is not shown: nothing happens
    Wait(1);
    EXPECT_EQ(PlayManager::instance->playData->playTimeMin, 42);
    Call("button_Reset.PressKey(0)");
    EXPECT_EQ(Query("button_Reset.CheckReset_Menu"), "active");
    Call("button_Reset.PressKey(2)");
    std::string backup = reset->lastBackup;
    Wait(1);
    EXPECT_EQ(PlayManager::instance->playData->playTimeMin, 0);
    ASSERT_FALSE(backup.empty());
    EXPECT_TRUE(std::filesystem::exists(backup + "/generalData.dat"));
    EXPECT_TRUE(std::filesystem::exists(backup + "/dataInfo.dat"));
}

TEST_F(Settings, NoticesSkipANewPlayerAndShowOnceToAnOldOne) {
    EXPECT_EQ(Query("Update_Reset.Update_Reset_Menu"), "inactive");
    EXPECT_EQ(Query("Update_ConnectToBlog.connectToblog_Menu"), "inactive");
    // An old player on an older patch note, with the notices not seen yet.
    engine::Engine::Get().prefs().DeleteKey(Update_Reset::kKey);
    PlayManager::instance->playData->notTutorialPlayed = false;
    PlayManager::instance->playData->playTimeMin = 5;
    PlayManager::instance->playData->patchNoteVersionCode = 0;
    RestartWith([](SettingData& s) { s.updateAlarm = false; });
    EXPECT_EQ(Query("Update_Reset.Update_Reset_Menu"), "active");
    EXPECT_EQ(Query("Update_ConnectToBlog.connectToblog_Menu"), "inactive");  // alarm off: not recorded
    Call("Update_Reset.PressKey(1)");
    RestartWith([](SettingData& s) { s.updateAlarm = true; });
    EXPECT_EQ(Query("Update_Reset.Update_Reset_Menu"), "inactive");
    EXPECT_EQ(Query("Update_ConnectToBlog.connectToblog_Menu"), "active");
    Call("Update_ConnectToBlog.PressKey(0)");
    ASSERT_FALSE(backend.urls.empty());
    EXPECT_NE(backend.urls.back().find("patch-notes.md"), std::string::npos);
    engine::Engine::Get().DestroyScene();
    Boot();
    EXPECT_EQ(Query("Update_ConnectToBlog.connectToblog_Menu"), "inactive");
}

}  // namespace
