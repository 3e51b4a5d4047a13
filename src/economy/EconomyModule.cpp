#include "economy/EconomyModule.h"

#include "economy/AssetInfoUpdater.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/EconomySettings.h"
#include "economy/LevelManager.h"
#include "economy/MacroDetector.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/Playtime.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyImageControl.h"
#include "economy/TouchMoneyManager.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "ui/MessageManager.h"

namespace {

EconomySettings& Settings() {
    static EconomySettings settings;
    return settings;
}

}  // namespace

const EconomySettings& SceneEconomySettings() { return Settings(); }

void CreateEconomyModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    std::vector<std::string> problems;
    Settings() = EconomySettings::Load(engine::Engine::Get().resourceDir() + "/economy.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    ctx.CreateManager<MyAsset>("MyAsset")->Register(reg);
    ctx.CreateManager<AssetMoneyCalculator>("AssetMoneyCalculator")->Register(reg);
    ctx.CreateManager<TouchMoneyManager>("TouchMoneyManager")->Register(reg);
    auto* play = ctx.CreateManager<PlayManager>("PlayManager");
    play->averageTouch = Settings().averageTouch;
    play->Register(reg);

    ctx.links.push_back(
        [&ctx, play] { play->messageManager = ctx.Need<MessageManager>("PlayManager.messageManager"); });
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
    level->Register(reg);

    auto* info = ctx.CreateManager<AssetInfoUpdater>("AssetInfoUpdater");
    info->Register(reg);
    auto* time = ctx.CreateManager<TimeMoneyManager>("TimeMoneyManager");
    time->Register(reg);
    auto* macro = ctx.CreateManager<MacroDetector>("MacroDetector");
    macro->Register(reg);

    auto* touch = ctx.CreateManager<TouchEarning>("TouchEarning");
    touch->audioclip = s.touchSound;
    touch->Register(reg);

    auto* crowd = ctx.CreateManager<TouchMoneyImageControl>("TouchMoneyImageControl");
    crowd->lessPeopleSprite = s.lessPeopleSprite;
    crowd->manyPeopleSprite = s.manyPeopleSprite;
    crowd->Register(reg);

    ctx.CreateManager<Playtime>("Playtime")->Register(reg);

    ctx.links.push_back([&ctx, level, info, time, macro, touch] {
        auto* asset = ctx.Need<MyAsset>("TimeMoneyManager.myAsset");
        auto* company = ctx.Need<CompanyReputationManager>("TimeMoneyManager.companyReputationManager");
        asset->assetInfoUpdater = info;
        info->timeMoneyManager = time;
        time->myAsset = asset;
        time->companyReputationManager = company;
        time->levelManager = level;
        if (company) company->timeMoneyManager = time;
        touch->messageManager = ctx.Need<MessageManager>("TouchEarning.messageManager");
        touch->levelManager = level;
        touch->macroDetector = macro;
        auto* lines = ctx.Need<LineManager>("LevelManager.lineManager");
        level->recentlyOpenedLine = [lines] { return lines ? static_cast<int>(lines->GetRecentlyOpenedLine()) : 0; };
    });
}
