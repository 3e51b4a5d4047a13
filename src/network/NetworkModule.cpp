#include "network/NetworkModule.h"

#include <map>
#include <memory>
#include <string>

#include "network/ButtonColorManager.h"
#include "network/ContinuousPurchase.h"
#include "network/ExpandPurchase.h"
#include "network/LineCatalog.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PurchaseStation.h"
#include "network/PurchaseTrainManager.h"
#include "platform/Engine.h"
#include "scene/ComponentFactory.h"
#include "shell/MessageManager.h"
#include "shell/UpdateDisplay.h"

using engine::Registry;

namespace {

// A new game's record of a line: one entry per station slot and per section, nothing owned.
std::shared_ptr<LineData> StartingRecord(const LineCatalog::Entry& e) {
    auto d = std::make_shared<LineData>();
    d->limitTrain = e.starting.limitTrain;
    d->hasStation = MakeArray<bool>(static_cast<size_t>(e.starting.stationSlots));
    const auto sections = static_cast<size_t>(e.starting.sections);
    d->connected = MakeArray<bool>(sections);
    d->hasAllStations = MakeArray<bool>(sections);
    d->installed = MakeArray<bool>(sections);
    d->sectionExpanded = MakeArray<bool>(sections);
    return d;
}

}  // namespace

const LineCatalog& NetworkLineCatalog() {
    // The data does not change while the game runs; a scene reload reuses it.
    static std::map<std::string, std::unique_ptr<LineCatalog>> cache;
    const std::string dir = engine::Engine::Get().resourceDir();
    auto it = cache.find(dir);
    if (it == cache.end()) {
        try {
            it = cache.emplace(dir, std::make_unique<LineCatalog>(LineCatalog::Load(dir))).first;
        } catch (const LineCatalog::LoadError& e) {
            engine::Debug::Log(std::string("line data: ") + e.what());
            throw;
        }
    }
    return *it->second;
}

void CreateNetworkModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    ComponentFactory::Get().Add<UpdateDisplay>("UpdateDisplay");
    const LineCatalog& catalog = NetworkLineCatalog();

    auto* lm = ctx.CreateManager<LineManager>("LineManager");
    auto* cp = ctx.CreateManager<ContinuousPurchase>("ContinuousPurchase");
    reg.Method("LineManager", -1, "StationPurchaseConfirm", lm, &LineManager::StationPurchaseConfirm);
    reg.Method("LineManager", -1, "StationPurchaseCancel", lm, &LineManager::StationPurchaseCancel);
    reg.Method("LineManager", -1, "IDVStationPurchaseConfirm", lm, &LineManager::IDVStationPurchaseConfirm);
    reg.Method("LineManager", -1, "IDVStationPUrchaseCancel", lm, &LineManager::IDVStationPUrchaseCancel);
    reg.Method("LineManager", -1, "LineConnectConfirm", lm, &LineManager::LineConnectConfirm);
    reg.Method("LineManager", -1, "LineConnectCancel", lm, &LineManager::LineConnectCancel);
    reg.Method("LineManager", -1, "ScreenDoorConfirm", lm, &LineManager::ScreenDoorConfirm);
    reg.Method("LineManager", -1, "ScreenDoorCancel", lm, &LineManager::ScreenDoorCancel);
    reg.Method("LineManager", -1, "ExpandTrainAmountAll", lm, &LineManager::ExpandTrainAmountAll);
    reg.Method("LineManager", -1, "ExpandTrainSetAmount", lm, &LineManager::ExpandTrainSetAmount);
    reg.Method("LineManager", -1, "ExpandTrainConfirm", lm, &LineManager::ExpandTrainConfirm);
    reg.Method("LineManager", -1, "ExpandTrainCancel", lm, &LineManager::ExpandTrainCancel);
    reg.Method("ContinuousPurchase", -1, "SetInterval", cp, &ContinuousPurchase::SetInterval);
    reg.Method("ContinuousPurchase", -1, "StopPurchase", cp,
               static_cast<void (ContinuousPurchase::*)()>(&ContinuousPurchase::StopPurchase));

    lm->lineCollections.assign(kLineCount, nullptr);
    std::vector<PurchaseStation*> stations;
    std::vector<ExpandPurchase*> tickets;
    std::vector<PurchaseTrainManager*> trains;
    for (int i = 0; i < kLineCount; ++i) {
        const LineCatalog::Entry& e = catalog.Get(static_cast<Line>(i));
        const std::string tag = std::string(LineEnumName(e.line));

        auto* lc = ctx.CreateManager<LineCollection>("LineCollection " + tag);
        lc->line = e.line;
        lc->priceData = &e.priceData;
        lc->lineData = StartingRecord(e);
        lm->lineCollections[static_cast<size_t>(i)] = lc;

        auto* bc = ctx.CreateManager<ButtonColorManager>("ButtonColorManager " + tag);
        bc->lineColor = e.lineColor;
        bc->lineCollection = lc;
        bc->priceData = &e.priceData;

        auto* ps = ctx.CreateManager<PurchaseStation>("PurchaseStation " + tag);
        ps->stationFileName = e.stationFileName;
        ps->loadedNames = e.stationNames;
        ps->priceData = &e.priceData;
        ps->lineCollection = lc;
        ps->lineManager = lm;
        ps->buttonColorManager = bc;
        lc->purchaseStation = ps;
        stations.push_back(ps);

        auto* ep = ctx.CreateManager<ExpandPurchase>("ExpandPurchase " + tag);
        ep->priceData = &e.priceData;
        ep->lineCollection = lc;
        ep->lineManager = lm;
        ep->buttonColorManager = bc;
        lc->expandPurchase = ep;
        tickets.push_back(ep);

        auto* pt = ctx.CreateManager<PurchaseTrainManager>("PurchaseTrainManager " + tag);
        pt->lineName = e.lineName;
        pt->priceData = &e.priceData;
        pt->lineCollection = lc;
        pt->buttonColorManager = bc;
        pt->continuousPurchase = cp;
        lc->purchaseTrain = pt;
        trains.push_back(pt);

        reg.FieldSlot("PurchaseStation", i, "checkPurchase", ps->checkPurchase);
        reg.FieldSlot("PurchaseStation", i, "stationName_text", ps->stationName_text);
        reg.FieldSlot("PurchaseStation", i, "stationPrice_text", ps->stationPrice_text);
        reg.FieldSlot("PurchaseStation", i, "idvCheckPurchase", ps->idvCheckPurchase);
        reg.FieldSlot("PurchaseStation", i, "idvStationNameText", ps->idvStationNameText);
        reg.FieldSlot("PurchaseStation", i, "idvStationPriceText", ps->idvStationPriceText);
        reg.FieldList("PurchaseStation", i, "idvEasyPurchaseButtons", ps->idvEasyPurchaseButtons);
        reg.FieldList("PurchaseStation", i, "idvEasyPurchaseNameTexts", ps->idvEasyPurchaseNameTexts);
        reg.FieldSlot("PurchaseStation", i, "idvContents", ps->idvContents);
        reg.FieldList("PurchaseStation", i, "stationImgs", ps->stationImgs);
        reg.FieldSlot("PurchaseStation", i, "lineMenu", ps->lineMenu);
        reg.FieldSlot("PurchaseStation", i, "purchaseSound", ps->purchaseSound);
        reg.FieldSlot("ExpandPurchase", i, "lineMenu", ep->lineMenu);
        reg.FieldSlot("ExpandPurchase", i, "sectionGroup", ep->sectionGroup);
        reg.FieldList("ExpandPurchase", i, "sectionImgs", ep->sectionImgs);
        reg.FieldList("ExpandPurchase", i, "LessTrainImages", ep->LessTrainImages);
        reg.FieldList("ExpandPurchase", i, "sectionPriceTexts", ep->sectionPriceTexts);
        reg.FieldList("ExpandPurchase", i, "purchaseButtons", ep->purchaseButtons);
        reg.FieldSlot("ExpandPurchase", i, "expandUpdateDisplay", ep->expandUpdateDisplay);
        reg.FieldSlot("ExpandPurchase", i, "purchaseSound", ep->purchaseSound);
        reg.FieldSlot("PurchaseTrainManager", i, "trainPrice_text", pt->trainPrice_text);
        reg.FieldSlot("PurchaseTrainManager", i, "trainPassenger_text", pt->trainPassenger_text);
        reg.FieldSlot("PurchaseTrainManager", i, "basePrice_text", pt->basePrice_text);
        reg.FieldSlot("PurchaseTrainManager", i, "baseExPrice_text", pt->baseExPrice_text);
        reg.FieldSlot("PurchaseTrainManager", i, "trainStatus_text", pt->trainStatus_text);
        reg.FieldSlot("PurchaseTrainManager", i, "trainImgLockObj", pt->trainImgLockObj);
        reg.FieldSlot("PurchaseTrainManager", i, "trainPurchaseUpdateDisplay", pt->trainPurchaseUpdateDisplay);
        reg.FieldSlot("PurchaseTrainManager", i, "trainConditionUpdateDisplay", pt->trainConditionUpdateDisplay);
        reg.FieldSlot("PurchaseTrainManager", i, "vehicleBaseUpdateDisplay", pt->vehicleBaseUpdateDisplay);
        reg.FieldSlot("ButtonColorManager", i, "buyTrainImg", bc->buyTrainImg);
        reg.FieldSlot("ButtonColorManager", i, "vehicleBaseImg", bc->vehicleBaseImg);
        reg.FieldSlot("ButtonColorManager", i, "vehicleBaseExImg", bc->vehicleBaseExImg);
        reg.FieldList("ButtonColorManager", i, "expandImgs", bc->expandImgs);
        reg.FieldList("ButtonColorManager", i, "connectImgs", bc->connectImgs);
        reg.FieldList("ButtonColorManager", i, "screendoorImgs", bc->screendoorImgs);
        reg.FieldSlot("ButtonColorManager", i, "buyTrainUpdateDisplay", bc->buyTrainUpdateDisplay);
        reg.FieldSlot("ButtonColorManager", i, "vehicleBaseUpdateDiaplay", bc->vehicleBaseUpdateDiaplay);
        reg.FieldSlot("ButtonColorManager", i, "expandUpdateDisplay", bc->expandUpdateDisplay);
        reg.FieldSlot("ButtonColorManager", i, "connectionUpdateDisplay", bc->connectionUpdateDisplay);
        reg.FieldSlot("ButtonColorManager", i, "screenDoorUpdateDisplay", bc->screenDoorUpdateDisplay);

        reg.Method("PurchaseStation", i, "SetLineMenu", ps, &PurchaseStation::SetLineMenu);
        reg.Method("PurchaseStation", i, "OpenCheck", ps, &PurchaseStation::OpenCheck);
        reg.Method("PurchaseStation", i, "IDVOpenCheck", ps, &PurchaseStation::IDVOpenCheck);
        reg.Method("PurchaseStation", i, "LoadColor", ps, &PurchaseStation::LoadColor);
        reg.Method("ExpandPurchase", i, "SetLineMenu", ep, &ExpandPurchase::SetLineMenu);
        reg.Method("ExpandPurchase", i, "OpenSection", ep, &ExpandPurchase::OpenSection);
        reg.Method("ExpandPurchase", i, "CheckConfirm", ep, &ExpandPurchase::CheckConfirm);
        reg.Method("ExpandPurchase", i, "OpenCloud", ep, &ExpandPurchase::OpenCloud);
        reg.Method("PurchaseTrainManager", i, "PurchaseTrain", pt, &PurchaseTrainManager::PurchaseTrain);
        reg.Method("PurchaseTrainManager", i, "StartPurchase", pt, &PurchaseTrainManager::StartPurchase);
        reg.Method("PurchaseTrainManager", i, "StopPurchase", pt, &PurchaseTrainManager::StopPurchase);
        reg.Method("PurchaseTrainManager", i, "PurchaseVehicleBase", pt, &PurchaseTrainManager::PurchaseVehicleBase);
        reg.Method("PurchaseTrainManager", i, "CheckTrain", pt, &PurchaseTrainManager::CheckTrain);
        reg.Method("PurchaseTrainManager", i, "CheckVehicleBase", pt, &PurchaseTrainManager::CheckVehicleBase);
        reg.Method("PurchaseTrainManager", i, "UpdateTrainStatusText", pt, &PurchaseTrainManager::UpdateTrainStatusText);
        reg.Method("ButtonColorManager", i, "SetTrainColor", bc, &ButtonColorManager::SetTrainColor);
        reg.Method("ButtonColorManager", i, "SetVehicleBaseColor", bc, &ButtonColorManager::SetVehicleBaseColor);
        reg.AddHandler("ButtonColorManager", i, "SetColorExpand", 0,
                       [bc](const std::vector<engine::Arg>&) { bc->SetColorExpand(); });
    }

    ctx.links.push_back([&ctx, cp, stations, tickets, trains] {
        auto* mm = ctx.Find<MessageManager>();
        cp->messageManager = mm;
        for (auto* s : stations) s->messageManager = mm;
        for (auto* t : tickets) t->messageManager = mm;
        for (auto* t : trains) t->messageManager = mm;
    });
}
