#include "network/NetworkModule.h"

#include <map>
#include <memory>
#include <string>

#include "network/ButtonColorManager.h"
#include "network/ExpandPurchase.h"
#include "network/LineCatalog.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PurchaseStation.h"
#include "network/PurchaseTrainManager.h"
#include "platform/Engine.h"
#include "ui/BuyMultiplier.h"
#include "ui/ContinuousPurchase.h"
#include "ui/MessageManager.h"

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
    const LineCatalog& catalog = NetworkLineCatalog();

    auto* lm = ctx.CreateManager<LineManager>("LineManager");
    auto* cp = ctx.CreateManager<ContinuousPurchase>("ContinuousPurchase");
    lm->Register(reg);
    cp->Register(reg);
    for (int l = 0; l < BuyMultiplier::kLists; ++l) {
        auto* bm = ctx.CreateManager<BuyMultiplier>("BuyMultiplier " + std::to_string(l));
        bm->list = l;
        bm->Register(reg, l);
    }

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

        bc->Register(reg, i);
        ps->Register(reg, i);
        ep->Register(reg, i);
        pt->Register(reg, i);
    }

    ctx.links.push_back([&ctx, cp, stations, tickets, trains] {
        auto* mm = ctx.Need<MessageManager>("network.messageManager");
        cp->messageManager = mm;
        for (auto* s : stations) s->messageManager = mm;
        for (auto* t : tickets) t->messageManager = mm;
        for (auto* t : trains) t->messageManager = mm;
    });
}
