#pragma once
#include <memory>
#include <string>
#include <vector>

#include "company/CompanyModule.h"
#include "economy/AssetInfoUpdater.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/EconomyModule.h"
#include "economy/LevelManager.h"
#include "economy/MacroDetector.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/Playtime.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyManager.h"
#include "platform/Animation.h"
#include "platform/Registry.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "shell/ShellModule.h"
#include "support/EngineFixture.h"
#include "support/ToastLog.h"
#include "ui/MessageManager.h"

// The core loop's managers on a bare engine, made and wired by the game's own modules, with their
// widgets made in code. Build() makes them; a test may then change the records before StartAll()
// runs the creation and start steps in the game's order.
class EconomyFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        order.clear();
        // Class-wide values outlive a scene, as in the game: start every test from a fresh run.
        TouchMoneyManager::PassengersBaseLow = TouchMoneyManager::PassengersBaseHigh = 0;
        TouchMoneyManager::passengersRandomLow = TouchMoneyManager::passengersRandomHigh = 0;
        TouchMoneyManager::touchMoneyLow = TouchMoneyManager::touchMoneyHigh = 0;
        TouchEarning::passengerRandomFactor = 0;
        TouchEarning::randomSetTime = 0;
    }

    void TearDown() override {
        engine::Registry::Get().Clear();  // its handlers point at this test's managers
        EngineFixture::TearDown();
    }

    engine::Text* NewText(const std::string& name) { return Root().AddChild(name)->AddComponent<engine::Text>(); }

    // The managers as the game's modules make them (designer values from data/economy.json), then
    // the widgets a layout would bind, made in code.
    void Build() {
        engine::Registry::Get().Clear();
        ctx = SceneContext{};  // a test may build again after destroying the scene
        ctx.managersRoot = Root().AddChild("Managers");
        ctx.canvas = &Root();
        ctx.registry = &engine::Registry::Get();
        CreateMessageModule(ctx);
        CreateEconomyModule(ctx);
        CreateCompanyModule(ctx);
        CreateIncomeModule(ctx);
        for (auto& link : ctx.links) link();
        order = ctx.startOrder;

        messages = ctx.Find<MessageManager>();
        asset = ctx.Find<MyAsset>();
        calc = ctx.Find<AssetMoneyCalculator>();
        touchMoney = ctx.Find<TouchMoneyManager>();
        play = ctx.Find<PlayManager>();
        company = ctx.Find<CompanyReputationManager>();
        level = ctx.Find<LevelManager>();
        info = ctx.Find<AssetInfoUpdater>();
        time = ctx.Find<TimeMoneyManager>();
        macro = ctx.Find<MacroDetector>();
        touch = ctx.Find<TouchEarning>();
        playtime = ctx.Find<Playtime>();

        messages->_Message = Root().AddChild("Toast");
        messages->_Message->SetActive(false);
        messages->Normal_Message = messages->_Message->AddComponent<engine::Text>();
        company->Additional_Touch = NewText("Additional_Touch");
        company->Total_Reputation = NewText("Total_Reputation");
        level->levelInfoText = NewText("LevelText");
        level->levelExpSlider = Root().AddChild("LevelBar")->AddComponent<engine::Slider>();
        info->moneyText = NewText("Money");
        info->passengerText = NewText("Passengers");
        info->touchMoneyText = NewText("PerTouch");
        info->showTimePerMoneyText = NewText("PerSecond");
        time->offlineRevenueReport = Root().AddChild("Report");
        time->offlineRevenueReport->SetActive(false);
        time->revenueReportText = time->offlineRevenueReport->AddComponent<engine::Text>();
        macro->warnObj = Root().AddChild("Warning");
        macro->warnObj->SetActive(false);
        touch->touchpersecond_text = NewText("TouchRate");
        for (int i = 0; i < 3; ++i) {
            auto* slot = Root().AddChild("Float" + std::to_string(i));
            touch->addedMoneyTexts.push_back(slot->AddComponent<engine::Text>());
            auto* ani = slot->AddComponent<engine::Animation>();
            engine::AnimationClip clip;
            clip.name = "AddedMoney";
            clip.length = 0.5f;
            ani->AddClip(clip);
            touch->addedMoneyEffectAni.push_back(ani);
        }
        playtime->Playtime_text = NewText("PlayTime");
    }

    void StartAll() {
        for (auto* b : order) {
            b->awoken = true;
            b->Awake();
            if (b->isActiveAndEnabled()) b->OnEnable();
        }
        for (auto* b : order) {
            b->started = true;
            b->Start();
        }
    }

    MyAssetData& Assets() { return *asset->myAssetData; }
    LargeVariable Money() const { return asset->Money(); }
    std::vector<std::string> Toasts() const { return ToastLog::Of(traces); }
    std::string LastToast() const { return ToastLog::LastOf(traces); }

    SceneContext ctx;

    std::vector<engine::Behaviour*> order;
    MessageManager* messages = nullptr;
    MyAsset* asset = nullptr;
    AssetMoneyCalculator* calc = nullptr;
    TouchMoneyManager* touchMoney = nullptr;
    PlayManager* play = nullptr;
    CompanyReputationManager* company = nullptr;
    LevelManager* level = nullptr;
    AssetInfoUpdater* info = nullptr;
    TimeMoneyManager* time = nullptr;
    MacroDetector* macro = nullptr;
    TouchEarning* touch = nullptr;
    Playtime* playtime = nullptr;
};
