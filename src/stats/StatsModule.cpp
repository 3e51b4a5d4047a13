/*
 * Builds the statistics part of a scene: it reads the designer values, creates the manager and the
 * panel with them, and has each sample redraw the panel while it is open. References to other
 * managers are filled in by a step queued on the context's links, and the same step hooks the
 * history writer to the end of each save.
 */
#include "stats/StatsModule.h"

#include "bank/BankManager.h"
#include "bank/BankSpecialManager.h"
#include "economy/MyAsset.h"
#include "economy/TimeMoneyManager.h"
#include "network/LineManager.h"
#include "network/NetworkModule.h"
#include "platform/Engine.h"
#include "rent/RentManager.h"
#include "state/DataManager.h"
#include "stats/StatsManager.h"
#include "stats/StatsPanel.h"
#include "stats/StatsSettings.h"

void CreateStatsModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    std::vector<std::string> problems;
    const StatsSettings s = StatsSettings::Load(engine::Engine::Get().resourceDir() + "/stats.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    auto* stats = ctx.CreateManager<StatsManager>("StatsManager");
    stats->samplePeriodSeconds = s.samplePeriodSeconds;
    // Load accepts only 16 to 4000 here, so the cast from int never meets a negative number.
    stats->pointsPerSeries = static_cast<size_t>(s.pointsPerSeries);
    stats->writePeriodSeconds = s.writePeriodSeconds;
    stats->Register(reg);
    auto* panel = ctx.CreateManager<StatsPanel>("StatsPanel");
    panel->statsManager = stats;
    panel->catalog = &NetworkLineCatalog();
    panel->Register(reg);
    stats->onSample = [panel] {
        if (panel->panel && panel->panel->activeSelf()) panel->Refresh();
    };

    ctx.links.push_back([&ctx, stats] {
        stats->myAsset = ctx.Need<MyAsset>("StatsManager.myAsset");
        stats->timeMoneyManager = ctx.Need<TimeMoneyManager>("StatsManager.timeMoneyManager");
        stats->lineManager = ctx.Need<LineManager>("StatsManager.lineManager");
        stats->rentManager = ctx.Find<RentManager>();
        stats->bankManager = ctx.Find<BankManager>();
        stats->bankSpecialManager = ctx.Find<BankSpecialManager>();
        // The history goes in a file of its own beside the save pair, written with it.
        if (auto* dm = ctx.Find<DataManager>())
            dm->afterSave = [] {
                // The hook captures nothing and looks the manager up at each save, so it does
                // nothing while instance is null.
                if (StatsManager::instance) StatsManager::instance->SaveHistory();
            };
    });
}
