#include "state/DataManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "state/LineRecords.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "state/StateRepairs.h"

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
            if (name != "levelData")
                engine::Debug::Log("general file without " + std::string(name) + ": starting it anew");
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
    // A save a kill cut short is finished (or dropped) before either file is read.
    const std::string recovered = SaveFiles(engine::Application::persistentDataPath()).Recover();
    if (!recovered.empty()) engine::Debug::Log("save folder: " + recovered);
    LoadData();
    if (lineDataManager) lineDataManager->LoadData();
}

void DataManager::LoadData() {
    instance = this;
    const SaveFiles files(engine::Application::persistentDataPath());
    SaveFiles::GeneralLoad loaded = files.LoadGeneral();
    switch (loaded.status) {
        case SaveFiles::Status::Loaded:
            startedNew_ = false;
            SetGeneralData(loaded.data);
            return;
        case SaveFiles::Status::Empty: engine::Debug::Log("Cannot load data file."); break;
        case SaveFiles::Status::Missing: engine::Debug::Log("Data file does not exist."); break;
        case SaveFiles::Status::Unreachable:
            // Not a damaged file: a new game saved over it would be the loss.
            engine::Debug::Log("save unreachable: " + loaded.error);
            throw std::runtime_error("저장 파일에 접근할 수 없습니다. 새 게임으로 덮어쓰지 않습니다: " + loaded.error);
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
    startedNew_ = true;
    SetGeneralData(std::make_shared<GeneralData>());
}

bool DataManager::SaveData() { return Save(); }

bool DataManager::SaveAll() { return Save(); }

bool DataManager::Save() {
    // Both files go through one pair writer, so they never disagree about what was paid for.
    // The line file is rewritten only when it changed, which keeps a general-only save (the
    // bank's) from leaving an unsaved purchase behind in the line file.
    std::string error;
    try {
        auto& play = Held<PlayData>();
        if (!play) play = std::make_shared<PlayData>();
        play->recentConnectedTime = DateTime::Local(engine::Engine::Get().LocalNowTicks());
        const std::vector<std::shared_ptr<LineData>> lines =
            lineDataManager ? lineDataManager->AssembleLineData() : std::vector<std::shared_ptr<LineData>>{};
        // The first save after a repair at start keeps the files as they were before it.
        if (StateRepairs::TakePending()) {
            std::string backupError;
            if (SaveBackup::Write(engine::Application::persistentDataPath(), "repair",
                                  engine::Engine::Get().LocalNowTicks(), &backupError)
                    .empty() &&
                !backupError.empty())
                engine::Debug::Log("the state before its repair could not be backed up: " + backupError);
        }
        const SaveFiles files(engine::Application::persistentDataPath());
        error =
            lineDataManager ? files.SaveBoth(*AssembleGeneralData(), lines) : files.SaveGeneral(*AssembleGeneralData());
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    if (error.empty()) {
        if (!saveError_.empty()) engine::Debug::Log("saving works again");
        saveError_.clear();
        if (afterSave) afterSave();
    } else {
        engine::Debug::Log("save failed: " + error);
        saveError_ = error;
    }
    if (saveWarning && saveWarning->activeSelf() == error.empty()) saveWarning->SetActive(!error.empty());
    return error.empty();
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
    METRO_METHOD(reg, "DataManager", index, SaveAll);
    METRO_METHOD(reg, "DataManager", index, SaveData);
    METRO_METHOD(reg, "DataManager", index, LoadAll);
    METRO_FIELD(reg, "DataManager", index, saveWarning);
}
