#include <filesystem>
#include <map>

#include "cloud/CloudSubManager.h"
#include "cloud/GameServiceManager.h"
#include "platform/GameServices.h"
#include "platform/Text.h"
#include "shell/SettingManager.h"
#include "state/DataManager.h"
#include "support/CloudFixture.h"

namespace {

// The game-services session across scene restarts, and what a cloud load shows.
class CloudSession : public CloudFixture {
protected:
    void Choose(int type) {
        Call("CloudSubManager.SelectCloudProcess(" + std::to_string(type) + ")");
        Call("CloudSubManager.CheckConfirm(true)");
    }
    std::string StateText() { return CloudSubManager::instance->cloudStateText->text; }
};

TEST_F(CloudSession, ASceneRestartRightAfterLaunchKeepsTheSignIn) {
    Wait(0.1);  // the sign-in is on its way
    game.Rebuild();
    Wait(1);
    EXPECT_TRUE(engine::GameServices::Get().IsAuthenticated());
    EXPECT_TRUE(GameServiceManager::instance->bLogin);
    Choose(0);
    Wait(3);
    EXPECT_NE(StateText().find("게임 데이터 저장을 완료하였습니다."), std::string::npos) << StateText();

    // A request's answer belongs to the scene that asked: a restart in between leaves the new
    // scene idle, its buttons there and its state text untouched.
    Choose(0);
    Wait(0.1);
    game.Rebuild();
    const std::string fresh = StateText();
    Wait(3);
    EXPECT_EQ(StateText(), fresh);
    EXPECT_TRUE(CloudSubManager::instance->saveButton->activeSelf());
    EXPECT_EQ(CloudSubManager::instance->TaskType(), -1);
}

// Every text of a subtree by its path.
void Texts(engine::GameObject& o, std::map<std::string, std::string>& out) {
    if (auto* t = o.GetComponent<engine::Text>()) out[o.Path()] = t->text;
    for (auto& c : o.children()) Texts(*c, out);
}

// Until the restart that a load asks for, the scene shows the loaded state as a restart would:
// the main screen at once, the panels once shown.
TEST_F(CloudSession, AfterALoadTheTextsShowTheLoadedValuesAtOnce) {
    Wait(1);
    auto g = DataManager::instance->AssembleGeneralData();
    g->myAssetData->moneyLow = 5'000'000'000'000;
    g->myAssetData->moneyHigh = 3;
    g->myAssetData->passengersLow = 50'000;
    g->myAssetData->passengersLimitLow = 900'000;
    g->myAssetData->timePerEarningLow = 12'345'678;
    (*g->itemData->cardAmounts)[0] = 3;
    (*g->itemData->rareCardAmounts)[1] = 2;
    g->itemData->silverCardAmount = 5;
    g->itemData->rareCardPackAmount = 4;
    g->levelData->level = 7;
    g->levelData->exp = 100;
    (*g->driverData->numOfDrivers)[0] = 4;
    (*g->driverData->numOfDrivers)[3] = 2;
    g->settingData->playTimeActive = false;
    g->settingData->addedMoneyEffect = false;
    Call("DataManager.SaveAll()");
    Boot();
    Wait(1);
    Choose(0);
    Wait(3);

    // Another device, with card points of its own.
    engine::Engine::Get().DestroyScene();
    engine::Registry::Get().Clear();
    dataDir += ".second";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    GameServiceManager::isFirstLoginAccess = true;
    engine::GameServices::Get().Reset();
    Boot();
    Wait(1);
    Call("ItemManager.CardPoint(777)");
    Choose(1);
    for (int i = 0; i < 200 && !CloudSubManager::instance->reloadCheckMenu->activeSelf(); ++i)
        engine::Engine::Get().RunFrame(1.0 / 60);
    ASSERT_TRUE(CloudSubManager::instance->reloadCheckMenu->activeSelf());
    // A switch pressed now changes the loaded settings, the ones the next save writes.
    EXPECT_EQ(SettingManager::instance->settingData, DataManager::instance->Held<SettingData>());

    auto look = [&](std::map<std::string, std::string>& hud, std::map<std::string, std::string>& panels) {
        auto& root = engine::Engine::Get().root();
        Texts(*root.Find("Canvas/HUD"), hud);
        for (const char* group : {"Canvas/Panels", "Canvas/Popups"})
            for (auto& c : root.Find(group)->children()) c->SetActive(true);
        Wait(0.25);
        for (const char* group : {"Canvas/Panels", "Canvas/Popups"}) Texts(*root.Find(group), panels);
    };
    std::map<std::string, std::string> hud, panels, hudAfter, panelsAfter;
    look(hud, panels);
    Call("CloudSubManager.ApplyReload()");
    Wait(0.01);
    look(hudAfter, panelsAfter);
    // What a restart changes anyway: the cloud menu's own report, the play-time clock's next
    // tick, the crime window's drawn chance.
    for (auto* m : {&hud, &panels, &hudAfter, &panelsAfter})
        std::erase_if(*m, [](const auto& kv) {
            for (const char* moving : {"/Cloud", "/CheckMenu/", "/PlayTime/", "/Crime/"})
                if (kv.first.find(moving) != std::string::npos) return true;
            return false;
        });
    for (const auto& [path, text] : hudAfter) EXPECT_EQ(hud[path], text) << path;
    for (const auto& [path, text] : panelsAfter) EXPECT_EQ(panels[path], text) << path;
    EXPECT_EQ(panels.at("Scene/Canvas/Panels/CardPack/Window/Points"), "0P");
}

}  // namespace
