#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/CompanyReputationManager.h"
#include "economy/AssetInfoUpdater.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/MacroDetector.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/Playtime.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyManager.h"
#include "economy/LevelManager.h"
#include "platform/Animation.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/MessageManager.h"
#include "support/EngineFixture.h"

// The core loop's managers on a bare engine, wired as the scene wires them, with their widgets
// made in code. Build() makes them; a test may then change the records before StartAll() runs
// the creation and start steps in the game's order.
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

    template <class T>
    T* Manager(const std::string& name) {
        T* m = Root().AddChild(name)->AddComponent<T>();
        order.push_back(m);
        return m;
    }
    engine::Text* NewText(const std::string& name) { return Root().AddChild(name)->AddComponent<engine::Text>(); }

    void Build() {
        messages = Manager<MessageManager>("MessageManager");
        messages->_Message = Root().AddChild("Toast");
        messages->_Message->SetActive(false);
        messages->Normal_Message = messages->_Message->AddComponent<engine::Text>();

        asset = Manager<MyAsset>("MyAsset");
        calc = Manager<AssetMoneyCalculator>("AssetMoneyCalculator");
        touchMoney = Manager<TouchMoneyManager>("TouchMoneyManager");
        play = Manager<PlayManager>("PlayManager");
        play->messageManager = messages;
        company = Manager<CompanyReputationManager>("CompanyReputationManager");
        company->Additional_Touch = NewText("Additional_Touch");
        company->Total_Reputation = NewText("Total_Reputation");
        company->reputationInterval = 100;
        company->revenueMagnificationInterval = 1;
        level = Manager<LevelManager>("LevelManager");
        level->levelInfoText = NewText("LevelText");
        level->levelExpSlider = Root().AddChild("LevelBar")->AddComponent<engine::Slider>();
        info = Manager<AssetInfoUpdater>("AssetInfoUpdater");
        info->moneyText = NewText("Money");
        info->passengerText = NewText("Passengers");
        info->touchMoneyText = NewText("PerTouch");
        info->showTimePerMoneyText = NewText("PerSecond");
        time = Manager<TimeMoneyManager>("TimeMoneyManager");
        time->offlineRevenueReport = Root().AddChild("Report");
        time->offlineRevenueReport->SetActive(false);
        time->revenueReportText = time->offlineRevenueReport->AddComponent<engine::Text>();
        macro = Manager<MacroDetector>("MacroDetector");
        macro->warnObj = Root().AddChild("Warning");
        macro->warnObj->SetActive(false);
        touch = Manager<TouchEarning>("TouchEarning");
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
        playtime = Manager<Playtime>("Playtime");
        playtime->Playtime_text = NewText("PlayTime");

        asset->assetInfoUpdater = info;
        info->timeMoneyManager = time;
        time->myAsset = asset;
        time->companyReputationManager = company;
        time->levelManager = level;
        company->timeMoneyManager = time;
        touch->messageManager = messages;
        touch->levelManager = level;
        touch->macroDetector = macro;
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
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (auto& t : traces)
            if (t.rfind("toast: ", 0) == 0) out.push_back(t.substr(7));
        return out;
    }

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
