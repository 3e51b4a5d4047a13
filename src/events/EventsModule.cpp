#include "events/EventsModule.h"

#include "events/AdNetworkManager.h"
#include "events/AdStandIn.h"
#include "events/EventManager.h"
#include "events/EventSettings.h"
#include "events/PeddlerEvent_Manager.h"
#include "events/VideoAdHelper.h"
#include "items/ItemManager.h"
#include "network/LineManager.h"
#include "platform/BuildSettings.h"
#include "platform/DocLinks.h"
#include "platform/Engine.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"

void CreateEventsModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    std::vector<std::string> problems;
    EventSettings s = EventSettings::Load(engine::Engine::Get().resourceDir() + "/events.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    // The stand-in services come first: the managers load from them in their start.
    auto* standIn = ctx.CreateManager<engine::AdStandIn>("AdStandIn");
    standIn->loadSeconds = s.adLoadSeconds;
    standIn->adSeconds = s.adSeconds;
    standIn->closeAfter = s.adCloseAfter;
    standIn->Register(reg);

    auto* ads = ctx.CreateManager<AdNetworkManager>("AdNetworkManager");
    ads->testMode = s.testMode;
    ads->unitIds = {build_settings::kAdRewardedVideo, build_settings::kAdBanner,
                    build_settings::kAdRewardedInterstitial};
    ads->testUnitIds = {build_settings::kAdTestRewardedVideo, build_settings::kAdTestBanner,
                        build_settings::kAdTestRewardedInterstitial};
    ads->Register(reg);

    auto* video = ctx.CreateManager<VideoAdHelper>("VideoAdHelper");
    video->coolTime = s.coolTime;
    video->Initialize(build_settings::kAdGameId, build_settings::kAdPlacementId, s.testMode);
    video->Register(reg);

    auto* events = ctx.CreateManager<EventManager>("EventManager");
    using engine::DocLinks;
    events->links = {DocLinks::Resolve(build_settings::kLinkSocial), DocLinks::Resolve(build_settings::kLinkSurvey),
                     DocLinks::Resolve(build_settings::kLinkUpdateSurvey),
                     DocLinks::Resolve(build_settings::kLinkReport)};
    events->Register(reg);

    auto* peddler = ctx.CreateManager<PeddlerEvent_Manager>("PeddlerEvent_Manager");
    peddler->clearTime = s.clearTime;
    peddler->answerSeconds = s.peddlerAnswerSeconds;
    // The stored switch; the settings panel writes the same record.
    peddler->PeddlerEventGameActive = [] {
        return !DataManager::instance || DataManager::instance->Held<SettingData>()->peddlerEventGameActive;
    };
    peddler->Register(reg);

    ctx.links.push_back([&ctx, ads, video, events, peddler] {
        auto* items = ctx.Find<ItemManager>();
        events->messageManager = ctx.Find<MessageManager>();
        events->itemManager = items;
        events->lineManager = ctx.Find<LineManager>();
        if (items)
            items->postponeEvents.push_back(
                [peddler](int seconds) { peddler->eventOccurTimer += static_cast<float>(seconds); });
        auto* mm = ctx.Find<MessageManager>();
        ads->messageManager = mm;
        ads->videoAdHelper = video;
        video->messageManager = mm;
        video->itemManager = ctx.Find<ItemManager>();
        video->dataManager = ctx.Find<DataManager>();
    });
}
