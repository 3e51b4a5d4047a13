#pragma once
#include <memory>
#include <tuple>

#include "platform/Behaviour.h"
#include "state/GeneralData.h"

namespace engine {
class Registry;
}

class MyAsset;
class CompanyReputationManager;
class RentManager;
class ItemManager;
class PlayManager;
class EventManager;
class BankManager;
class Compensation_Manager;
class DriversManager;
class SettingManager;
class LevelManager;
class LineDataManager;

// The general state: moves the eleven records between their holders and the general save
// file. Saves never throw: a save that cannot write is logged, the previous file stays as it
// was, and the next save tries again.
class DataManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    static inline DataManager* instance = nullptr;

    DataManager();
    ~DataManager() override;

    // Scene references: the holders of the records and the line state manager.
    MyAsset* myAsset = nullptr;
    CompanyReputationManager* company_Reputation_Controller = nullptr;
    RentManager* rent = nullptr;
    ItemManager* itemManager = nullptr;
    PlayManager* playManager = nullptr;
    EventManager* event_Manager = nullptr;
    BankManager* bankManager = nullptr;
    Compensation_Manager* compensation_Manager = nullptr;
    DriversManager* drivers_Manager = nullptr;
    SettingManager* setting = nullptr;
    LevelManager* levelManager = nullptr;
    LineDataManager* lineDataManager = nullptr;

    // The general file, then the line file.
    void LoadAll();
    // Reads the general file into the holders, or starts a new game when it cannot.
    void LoadData();
    // Stamps the time of the save and writes the general file; false (logged) when it failed.
    bool SaveData();
    // The general file, then, if that worked, the line file; false (logged) when either failed.
    bool SaveAll();

    // A GeneralData referring to the records the holders hold now (nothing is copied).
    std::shared_ptr<GeneralData> AssembleGeneralData();
    // Gives every holder its record from `data`; a record the data lacks is made anew.
    void SetGeneralData(const std::shared_ptr<GeneralData>& data);

    // Where a holder keeps its record: the scene points each record's slot at the field of its
    // holder. Until then a record is kept here, so it still loads and saves with the rest.
    template <class R>
    void Hold(std::shared_ptr<R>& slot) {
        std::get<std::shared_ptr<R>*>(slots_) = &slot;
    }
    template <class R>
    std::shared_ptr<R>& Held() {
        return *std::get<std::shared_ptr<R>*>(slots_);
    }

private:
    GeneralData unheld_;
    std::tuple<std::shared_ptr<MyAssetData>*, std::shared_ptr<CompanyData>*, std::shared_ptr<RentData>*,
               std::shared_ptr<ItemData>*, std::shared_ptr<PlayData>*, std::shared_ptr<EventData>*,
               std::shared_ptr<BankData>*, std::shared_ptr<CompensationData>*, std::shared_ptr<DriverData>*,
               std::shared_ptr<SettingData>*, std::shared_ptr<LevelData>*>
        slots_;
};
