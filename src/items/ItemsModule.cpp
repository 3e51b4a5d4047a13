#include "items/ItemsModule.h"

#include "company/CompanyReputationManager.h"
#include "economy/AssetInfoUpdater.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "items/ItemManager.h"
#include "items/ItemSettings.h"
#include "platform/Engine.h"
#include "shell/MessageManager.h"

// The crime countdown joins with the company's condition; until then a card has no crimes to hold off.
#if __has_include("company/Company_Peace_Controller.h")
#include "company/Company_Peace_Controller.h"
#define METRO_ITEMS_PEACE 1
#endif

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
#ifdef METRO_ITEMS_PEACE
        if (auto* peace = ctx.Find<Company_Peace_Controller>()) {
            // A plain add: GCC 12 crashes on a requires-expression here under -fsanitize.
            im->postponeEvents.push_back([peace](int seconds) { peace->eventOccurTimer += seconds; });
        }
#endif
    });
}
