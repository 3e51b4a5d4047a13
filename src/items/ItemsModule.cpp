#include "items/ItemsModule.h"

#include "economy/AssetInfoUpdater.h"
#include "economy/CompanyReputationManager.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "items/ItemManager.h"
#include "items/ItemSettings.h"
#include "platform/Engine.h"
#include "ui/MessageManager.h"

#include "company/Company_Peace_Controller.h"

void CreateItemsModule(SceneContext& ctx) {
    std::vector<std::string> problems;
    ItemSettings s = ItemSettings::Load(engine::Engine::Get().resourceDir() + "/items.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    auto* im = ctx.CreateManager<ItemManager>("ItemManager");
    im->colorCardAbilities = s.colorCardAbilities;
    im->rareCardAbilities = s.rareCardAbilities;
    im->purchaseAmounts = s.purchaseAmounts;
    im->colorPackPrices = s.colorPackPrices;
    im->rarePackPrices = s.rarePackPrices;
    im->Register(*ctx.registry);

    ctx.links.push_back([&ctx, im] {
        im->assetInfoUpdater = ctx.Find<AssetInfoUpdater>();
        im->touchEarning = ctx.Find<TouchEarning>();
        im->messageManager = ctx.Find<MessageManager>();
        im->companyReputationManager = ctx.Find<CompanyReputationManager>();
        if (auto* time = ctx.Find<TimeMoneyManager>()) {
            time->itemManager = im;
            time->colorCardTMFactor = [im] { return im->colorCardTMFactor; };
        }
        // A card holds off the next crime by its duration too.
        if (auto* peace = ctx.Find<Company_Peace_Controller>())
            im->postponeEvents.push_back([peace](int seconds) { peace->eventOccurTimer += seconds; });
    });
}
