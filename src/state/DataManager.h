#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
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
class LineRecords;

// The general state: moves the eleven records between their holders and the general save
// file. Saves never throw: a save that cannot write is logged and kept in lastSaveError (the
// desktop game warns while it is set), the previous files stay as they were, and the next
// save tries again. A save file that cannot be reached at start throws: the game must not
// start a new game over it.
class DataManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    METRO_CLASS_VALUE(DataManager, DataManager*, instance, nullptr);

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
    LineRecords* lineDataManager = nullptr;
    // Runs after each save that worked: what keeps a file of its own beside the pair (the
    // statistics' history) writes it then.
    std::function<void()> afterSave;
    // The banner shown while saves keep failing; hidden again by the first save that works.
    engine::GameObject* saveWarning = nullptr;

    // The general file, then the line file.
    void LoadAll();
    // Reads the general file into the holders, or starts a new game when it cannot.
    void LoadData();
    // Stamps the time of the save and writes the general file (and the line file when its
    // records changed since it was written); false (logged) when it failed.
    bool SaveData();
    // Both files as one state; false (logged) when it failed, and then neither changed.
    bool SaveAll();
    // Why the last save failed; empty after a save that worked.
    const std::string& lastSaveError() const { return saveError_; }
    // True when the last load found no usable general file and began a new game; what is kept
    // beside the save (the tutorial's place and gifts) belongs to the game before it then.
    bool startedNewGame() const { return startedNew_; }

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
    bool Save();

    std::string saveError_;
    bool startedNew_ = false;
    GeneralData unheld_;
    std::tuple<std::shared_ptr<MyAssetData>*, std::shared_ptr<CompanyData>*, std::shared_ptr<RentData>*,
               std::shared_ptr<ItemData>*, std::shared_ptr<PlayData>*, std::shared_ptr<EventData>*,
               std::shared_ptr<BankData>*, std::shared_ptr<CompensationData>*, std::shared_ptr<DriverData>*,
               std::shared_ptr<SettingData>*, std::shared_ptr<LevelData>*>
        slots_;
};
