#include "state/StateModule.h"

#include "company/CompanyReputationManager.h"
#include "drivers/DriversManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "items/LevelManager.h"
#include "network/LineManager.h"
#include "rent/RentManager.h"
#include "scene/Game.h"
#include "shell/MessageManager.h"
#include "state/AutoSaveManager.h"
#include "state/DataManager.h"
#include "state/GetData.h"
#include "state/LineDataManager.h"
#include "state/StateJson.h"

// Holders that join the scene with their own subsystems; until one does, DataManager keeps
// its record itself.
#if __has_include("items/ItemManager.h")
#include "items/ItemManager.h"
#define METRO_STATE_ITEMS 1
#endif
#if __has_include("events/EventManager.h")
#include "events/EventManager.h"
#define METRO_STATE_EVENTS 1
#endif
#if __has_include("bank/BankManager.h")
#include "bank/BankManager.h"
#define METRO_STATE_BANK 1
#endif
#if __has_include("state/Compensation_Manager.h")
#include "state/Compensation_Manager.h"
#define METRO_STATE_COMPENSATION 1
#endif
#if __has_include("shell/SettingManager.h")
#include "shell/SettingManager.h"
#define METRO_STATE_SETTINGS 1
#endif

namespace {

// Points the record's slot at its holder's field, when the holder is in the scene.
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
    getData->dataManager = dm;
    dm->lineDataManager = ldm;
    autoSave->lineDataManager = ldm;

    reg.Method("DataManager", -1, "SaveAll", dm, &DataManager::SaveAll);
    reg.Method("DataManager", -1, "SaveData", dm, &DataManager::SaveData);
    reg.Method("DataManager", -1, "LoadAll", dm, &DataManager::LoadAll);

    ctx.links.push_back([&ctx, dm, ldm] {
        Bind(dm, dm->myAsset, ctx.Find<MyAsset>(), &MyAsset::myAssetData);
        Bind(dm, dm->company_Reputation_Controller, ctx.Find<CompanyReputationManager>(),
             &CompanyReputationManager::companyData);
        Bind(dm, dm->playManager, ctx.Find<PlayManager>(), &PlayManager::playData);
        Bind(dm, dm->drivers_Manager, ctx.Find<DriversManager>(), &DriversManager::driverData);
        Bind(dm, dm->levelManager, ctx.Find<LevelManager>(), &LevelManager::levelData);
        Bind(dm, dm->rent, ctx.Find<RentManager>(), &RentManager::rentData);
#ifdef METRO_STATE_ITEMS
        Bind(dm, dm->itemManager, ctx.Find<ItemManager>(), &ItemManager::itemData);
#endif
#ifdef METRO_STATE_EVENTS
        Bind(dm, dm->event_Manager, ctx.Find<EventManager>(), &EventManager::eventData);
#endif
#ifdef METRO_STATE_BANK
        Bind(dm, dm->bankManager, ctx.Find<BankManager>(), &BankManager::bankData);
#endif
#ifdef METRO_STATE_COMPENSATION
        Bind(dm, dm->compensation_Manager, ctx.Find<Compensation_Manager>(), &Compensation_Manager::compensationData);
#endif
#ifdef METRO_STATE_SETTINGS
        Bind(dm, dm->setting, ctx.Find<SettingManager>(), &SettingManager::settingData);
#endif
        ldm->lineManager = ctx.Find<LineManager>();
        ldm->messageManager = ctx.Find<MessageManager>();
    });

    // metro-headless's dump: the same JSON as metro-save dump, on one line.
    Game::stateDumper = [] {
        DataManager* d = DataManager::instance;
        if (!d) return std::string("{}");
        const std::vector<std::shared_ptr<LineData>> lines =
            d->lineDataManager ? d->lineDataManager->AssembleLineData() : std::vector<std::shared_ptr<LineData>>{};
        std::string text = StateJson::DumpText(*d->AssembleGeneralData(), lines, -1);
        text.pop_back();  // the runner ends the line itself
        return text;
    };
}
