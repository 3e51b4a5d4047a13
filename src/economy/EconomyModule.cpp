#include "economy/EconomyModule.h"

#include "company/CompanyReputationManager.h"
#include "economy/AssetInfoUpdater.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/EconomySettings.h"
#include "economy/MacroDetector.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/Playtime.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyImageControl.h"
#include "economy/TouchMoneyManager.h"
#include "items/LevelManager.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "shell/MessageManager.h"

using engine::Arg;
using engine::Registry;

namespace {

std::uint64_t U64(const Arg& a) { return Registry::Convert<std::uint64_t>(a); }
bool Bool(const Arg& a) { return Registry::Convert<bool>(a); }

// A property write of MyAsset as a handler, so scripts and the test panel can set it.
void Property(Registry& reg, const char* name, void (*write)(MyAsset&, std::uint64_t), MyAsset* asset) {
    reg.AddHandler("MyAsset", -1, name, 1, [asset, write](const std::vector<Arg>& a) { write(*asset, U64(a[0])); });
}

EconomySettings& Settings() {
    static EconomySettings settings;
    return settings;
}

}  // namespace

void CreateEconomyModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    std::vector<std::string> problems;
    Settings() = EconomySettings::Load(engine::Engine::Get().resourceDir() + "/economy.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    auto* asset = ctx.CreateManager<MyAsset>("MyAsset");
    auto* calc = ctx.CreateManager<AssetMoneyCalculator>("AssetMoneyCalculator");
    ctx.CreateManager<TouchMoneyManager>("TouchMoneyManager");
    auto* play = ctx.CreateManager<PlayManager>("PlayManager");
    play->averageTouch = Settings().averageTouch;

    Property(reg, "MoneyLow", [](MyAsset& m, std::uint64_t v) { m.MoneyLow(v); }, asset);
    Property(reg, "MoneyHigh", [](MyAsset& m, std::uint64_t v) { m.MoneyHigh(v); }, asset);
    Property(reg, "PassengersLow", [](MyAsset& m, std::uint64_t v) { m.PassengersLow(v); }, asset);
    Property(reg, "PassengersHigh", [](MyAsset& m, std::uint64_t v) { m.PassengersHigh(v); }, asset);
    Property(reg, "PassengersLimitLow", [](MyAsset& m, std::uint64_t v) { m.PassengersLimitLow(v); }, asset);
    Property(reg, "PassengersLimitHigh", [](MyAsset& m, std::uint64_t v) { m.PassengersLimitHigh(v); }, asset);
    reg.Method("MyAsset", -1, "SetTimeEarning", asset, &MyAsset::SetTimeEarning);
    reg.AddHandler("MyAsset", -1, "TimeEarningOperator", 3, [asset](const std::vector<Arg>& a) {
        asset->TimeEarningOperator(U64(a[0]), U64(a[1]), Bool(a[2]));
    });

    reg.AddHandler("AssetMoneyCalculator", -1, "ArithmeticOperation", 3, [calc](const std::vector<Arg>& a) {
        calc->ArithmeticOperation(U64(a[0]), U64(a[1]), Bool(a[2]));
    });
    reg.Method("AssetMoneyCalculator", -1, "ForceSubtract", calc, &AssetMoneyCalculator::ForceSubtract);

    reg.AddHandler("TouchMoneyManager", -1, "ArithmeticOperation", 3, [](const std::vector<Arg>& a) {
        TouchMoneyManager::ArithmeticOperation(U64(a[0]), U64(a[1]), Bool(a[2]));
    });
    reg.AddHandler("TouchMoneyManager", -1, "AddPassengerLimit", 2, [](const std::vector<Arg>& a) {
        TouchMoneyManager::AddPassengerLimit(U64(a[0]), U64(a[1]));
    });

    reg.Method("PlayManager", -1, "LackOfMoney", play, &PlayManager::LackOfMoney);
    reg.Method("PlayManager", -1, "LackOfPassengerLimit", play, &PlayManager::LackOfPassengerLimit);
    reg.Method("PlayManager", -1, "LackOfVehicleBase", play, &PlayManager::LackOfVehicleBase);

    ctx.links.push_back([&ctx, play] { play->messageManager = ctx.Find<MessageManager>(); });
}

void CreateIncomeModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    const EconomySettings& s = Settings();

    auto* level = ctx.CreateManager<LevelManager>("LevelManager");
    level->expRatio = s.expRatio;
    level->requiredTouch = s.requiredTouch;
    level->lowLevelBonus = s.lowLevelBonus;
    level->requireTouchRatio = s.requireTouchRatio;
    level->revenueMagnificationPerLine = s.revenueMagnificationPerLine;
    level->expProvision = s.expProvision;
    level->gageSpeed = s.gageSpeed;
    reg.FieldSlot("LevelManager", -1, "levelExpSlider", level->levelExpSlider);
    reg.FieldSlot("LevelManager", -1, "levelInfoText", level->levelInfoText);
    reg.FieldSlot("LevelManager", -1, "levelUpAni", level->levelUpAni);
    reg.Method("LevelManager", -1, "AddExp", level, &LevelManager::AddExp);

    auto* info = ctx.CreateManager<AssetInfoUpdater>("AssetInfoUpdater");
    reg.FieldSlot("AssetInfoUpdater", -1, "moneyText", info->moneyText);
    reg.FieldSlot("AssetInfoUpdater", -1, "touchMoneyText", info->touchMoneyText);
    reg.FieldSlot("AssetInfoUpdater", -1, "showTimePerMoneyText", info->showTimePerMoneyText);
    reg.FieldSlot("AssetInfoUpdater", -1, "passengerText", info->passengerText);
    reg.Method("AssetInfoUpdater", -1, "UpdateMoneyText", info, &AssetInfoUpdater::UpdateMoneyText);
    reg.Method("AssetInfoUpdater", -1, "UpdatePassengerText", info, &AssetInfoUpdater::UpdatePassengerText);
    reg.Method("AssetInfoUpdater", -1, "UpdateTouchMoneyText", info, &AssetInfoUpdater::UpdateTouchMoneyText);
    reg.Method("AssetInfoUpdater", -1, "UpdateTimeMoneyText", info, &AssetInfoUpdater::UpdateTimeMoneyText);

    auto* time = ctx.CreateManager<TimeMoneyManager>("TimeMoneyManager");
    reg.FieldSlot("TimeMoneyManager", -1, "offlineRevenueReport", time->offlineRevenueReport);
    reg.FieldSlot("TimeMoneyManager", -1, "revenueReportText", time->revenueReportText);
    reg.Method("TimeMoneyManager", -1, "ConfirmReport", time, &TimeMoneyManager::ConfirmReport);
    reg.Method("TimeMoneyManager", -1, "SetRecentConnectedTime", time, &TimeMoneyManager::SetRecentConnectedTime);

    auto* macro = ctx.CreateManager<MacroDetector>("MacroDetector");
    reg.FieldSlot("MacroDetector", -1, "warnObj", macro->warnObj);
    reg.Method("MacroDetector", -1, "CloseDetectedWarn", macro, &MacroDetector::CloseDetectedWarn);

    auto* touch = ctx.CreateManager<TouchEarning>("TouchEarning");
    touch->audioclip = s.touchSound;
    reg.FieldSlot("TouchEarning", -1, "touchpersecond_text", touch->touchpersecond_text);
    reg.FieldSlot("TouchEarning", -1, "touchAudio", touch->touchAudio);
    reg.FieldList("TouchEarning", -1, "addedMoneyEffectAni", touch->addedMoneyEffectAni);
    reg.FieldList("TouchEarning", -1, "addedMoneyTexts", touch->addedMoneyTexts);
    reg.Method("TouchEarning", -1, "TouchIncome", touch, &TouchEarning::TouchIncome);

    auto* crowd = ctx.CreateManager<TouchMoneyImageControl>("TouchMoneyImageControl");
    crowd->lessPeopleSprite = s.lessPeopleSprite;
    crowd->manyPeopleSprite = s.manyPeopleSprite;
    reg.FieldSlot("TouchMoneyImageControl", -1, "peopleImage", crowd->peopleImage);
    reg.FieldSlot("TouchMoneyImageControl", -1, "adEffectAni", crowd->adEffectAni);

    auto* playtime = ctx.CreateManager<Playtime>("Playtime");
    reg.FieldSlot("Playtime", -1, "Playtime_text", playtime->Playtime_text);

    ctx.links.push_back([&ctx, level, info, time, macro, touch] {
        auto* asset = ctx.Find<MyAsset>();
        auto* company = ctx.Find<CompanyReputationManager>();
        asset->assetInfoUpdater = info;
        info->timeMoneyManager = time;
        time->myAsset = asset;
        time->companyReputationManager = company;
        time->levelManager = level;
        if (company) company->timeMoneyManager = time;
        touch->messageManager = ctx.Find<MessageManager>();
        touch->levelManager = level;
        touch->macroDetector = macro;
        level->lineManager = ctx.Find<LineManager>();
    });
}
