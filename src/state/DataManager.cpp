#include "state/DataManager.h"

#include <exception>
#include <string>

#include "platform/Engine.h"
#include "state/LineDataManager.h"
#include "state/SaveFiles.h"
#include "platform/Registry.h"

namespace {

// Points every slot at the matching record of a GeneralData.
struct SlotsOf {
    DataManager& dm;
    template <class R>
    void Field(std::string_view, std::shared_ptr<R>& record) {
        dm.Hold(record);
    }
};

// Hands each record of a GeneralData to its holder.
struct GiveToHolders {
    DataManager& dm;
    template <class R>
    void Field(std::string_view name, const std::shared_ptr<R>& record) {
        if (!record) {
            // A save from before the level existed has none; any other gap is damage.
            if (name != "levelData") engine::Debug::Log("general file without " + std::string(name) + ": starting it anew");
            dm.Held<R>() = std::make_shared<R>();
            return;
        }
        dm.Held<R>() = record;
    }
};

}  // namespace

DataManager::DataManager() {
    SlotsOf slots{*this};
    GeneralData::Visit(slots, unheld_);
}

DataManager::~DataManager() {
    if (instance == this) instance = nullptr;
}

void DataManager::LoadAll() {
    LoadData();
    if (lineDataManager) lineDataManager->LoadData();
}

void DataManager::LoadData() {
    instance = this;
    const SaveFiles files(engine::Application::persistentDataPath());
    SaveFiles::GeneralLoad loaded = files.LoadGeneral();
    switch (loaded.status) {
        case SaveFiles::Status::Loaded:
            SetGeneralData(loaded.data);
            return;
        case SaveFiles::Status::Empty:
            engine::Debug::Log("Cannot load data file.");
            break;
        case SaveFiles::Status::Missing:
            engine::Debug::Log("Data file does not exist.");
            break;
        case SaveFiles::Status::Unreadable: {
            engine::Debug::Log("Data file does not exist.");
            // The new game is saved over this file at once: keep what the player had.
            std::string error;
            const std::string aside = SaveFiles::KeepAside(files.generalPath(), &error);
            engine::Debug::Log("unreadable general file (" + loaded.error + ") " +
                               (aside.empty() ? "could not be kept: " + error : "kept as " + aside));
            break;
        }
    }
    SetGeneralData(std::make_shared<GeneralData>());
}

bool DataManager::SaveData() {
    try {
        auto& play = Held<PlayData>();
        if (!play) play = std::make_shared<PlayData>();
        play->recentConnectedTime = DateTime::Local(engine::Engine::Get().LocalNowTicks());
        const std::string error = SaveFiles(engine::Application::persistentDataPath()).SaveGeneral(*AssembleGeneralData());
        if (error.empty()) return true;
        engine::Debug::Log("save failed: " + error);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("save failed: ") + e.what());
    } catch (...) {
        engine::Debug::Log("save failed");
    }
    return false;
}

bool DataManager::SaveAll() {
    // The line file is written only with a general file of the same moment, so the two never
    // disagree about what was paid for.
    if (!SaveData()) return false;
    return !lineDataManager || lineDataManager->SaveData();
}

std::shared_ptr<GeneralData> DataManager::AssembleGeneralData() {
    return std::make_shared<GeneralData>(Held<MyAssetData>(), Held<CompanyData>(), Held<RentData>(), Held<ItemData>(),
                                         Held<PlayData>(), Held<EventData>(), Held<BankData>(),
                                         Held<CompensationData>(), Held<DriverData>(), Held<SettingData>(),
                                         Held<LevelData>());
}

void DataManager::SetGeneralData(const std::shared_ptr<GeneralData>& data) {
    if (!data) return;
    GiveToHolders give{*this};
    GeneralData::Visit(give, *data);
}

void DataManager::Register(engine::Registry& reg, int index) {
    reg.Method("DataManager", index, "SaveAll", this, &DataManager::SaveAll);
    reg.Method("DataManager", index, "SaveData", this, &DataManager::SaveData);
    reg.Method("DataManager", index, "LoadAll", this, &DataManager::LoadAll);
}
