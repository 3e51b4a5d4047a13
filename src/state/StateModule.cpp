#include "state/StateModule.h"

#include "bank/BankManager.h"
#include "bank/BankSpecialManager.h"
#include "drivers/DriversManager.h"
#include "economy/CompanyReputationManager.h"
#include "economy/LevelManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "events/EventManager.h"
#include "items/ItemManager.h"
#include "migrations/BalanceReviser.h"
#include "migrations/Compensation_Manager.h"
#include "migrations/DataConverter.h"
#include "migrations/GetData.h"
#include "network/LineDataManager.h"
#include "network/LineManager.h"
#include "rent/RentManager.h"
#include "state/AutoSaveManager.h"
#include "state/DataManager.h"
#include "state/StateJson.h"
#include "ui/MessageManager.h"

namespace {

// Points the record's slot at its holder's field.
template <class Holder, class R>
void Bind(DataManager* dm, Holder*& ref, Holder* holder, std::shared_ptr<R> Holder::*field) {
    ref = holder;
    if (holder) dm->Hold(holder->*field);
}

}  // namespace

void CreateStateModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    auto* getData = ctx.CreateManager<GetData>("GetData");
    auto* dm = ctx.CreateManager<DataManager>("DataManager");
    auto* ldm = ctx.CreateManager<LineDataManager>("LineDataManager");
    auto* autoSave = ctx.CreateManager<AutoSaveManager>("AutoSaveManager");
    auto* converter = ctx.CreateManager<DataConverter>("DataConverter");
    auto* reviser = ctx.CreateManager<BalanceReviser>("BalanceReviser");
    auto* compensation = ctx.CreateManager<Compensation_Manager>("Compensation_Manager");
    getData->dataManager = dm;
    getData->dataConverter = converter;
    getData->balanceReviser = reviser;
    converter->dataManager = dm;
    reviser->dataManager = dm;
    converter->Register(reg);
    reviser->Register(reg);
    dm->lineDataManager = ldm;
    autoSave->lineDataManager = ldm;

    dm->Register(reg);

    // Each record's holder, named one by one. The records of subsystems not in the game yet
    // stay with DataManager, so they still load and save with the rest.
    ctx.links.push_back([&ctx, dm, ldm, converter, reviser, compensation] {
        Bind(dm, dm->myAsset, ctx.Need<MyAsset>("DataManager.myAsset"), &MyAsset::myAssetData);
        Bind(dm, dm->company_Reputation_Controller,
             ctx.Need<CompanyReputationManager>("DataManager.company_Reputation_Controller"),
             &CompanyReputationManager::companyData);
        Bind(dm, dm->playManager, ctx.Need<PlayManager>("DataManager.playManager"), &PlayManager::playData);
        Bind(dm, dm->drivers_Manager, ctx.Need<DriversManager>("DataManager.drivers_Manager"),
             &DriversManager::driverData);
        Bind(dm, dm->levelManager, ctx.Need<LevelManager>("DataManager.levelManager"), &LevelManager::levelData);
        Bind(dm, dm->rent, ctx.Need<RentManager>("DataManager.rent"), &RentManager::rentData);
        Bind(dm, dm->itemManager, ctx.Need<ItemManager>("DataManager.itemManager"), &ItemManager::itemData);
        Bind(dm, dm->event_Manager, ctx.Need<EventManager>("DataManager.event_Manager"), &EventManager::eventData);
        Bind(dm, dm->bankManager, ctx.Need<BankManager>("DataManager.bankManager"), &BankManager::bankData);
        ldm->lineManager = ctx.Need<LineManager>("LineDataManager.lineManager");
        ldm->messageManager = ctx.Need<MessageManager>("LineDataManager.messageManager");
        Bind(dm, dm->compensation_Manager, compensation, &Compensation_Manager::compensationData);
        converter->lineManager = ldm->lineManager;
        reviser->lineManager = ldm->lineManager;
        reviser->driversManager = ctx.Need<DriversManager>("BalanceReviser.driversManager");
        reviser->companyReputationManager =
            ctx.Need<CompanyReputationManager>("BalanceReviser.companyReputationManager");
        reviser->bankManager = ctx.Need<BankManager>("BalanceReviser.bankManager");
        reviser->bankSpecialManager = ctx.Need<BankSpecialManager>("BalanceReviser.bankSpecialManager");
        compensation->lineManager = ldm->lineManager;
    });
}

std::string DumpStateLine() {
    DataManager* d = DataManager::instance;
    if (!d) return "{}";
    const std::vector<std::shared_ptr<LineData>> lines =
        d->lineDataManager ? d->lineDataManager->AssembleLineData() : std::vector<std::shared_ptr<LineData>>{};
    std::string text = StateJson::DumpText(*d->AssembleGeneralData(), lines, -1);
    text.pop_back();  // the runner ends the line itself
    return text;
}
