#include "cloud/CloudSubManager.h"

#include "cloud/CloudManager.h"
#include "cloud/CloudSlotCheck.h"
#include "drivers/DriversManager.h"
#include "drivers/SalaryPay_Controller.h"
#include "economy/AssetInfoUpdater.h"
#include "economy/CompanyReputationManager.h"
#include "economy/LevelManager.h"
#include "items/ItemManager.h"
#include "network/LineDataManager.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/SaveBackup.h"
#include "state/SerializeData.h"

CloudSubManager::~CloudSubManager() {
    if (instance == this) instance = nullptr;
}

void CloudSubManager::Register(engine::Registry& reg, int index) {
    const char* cls = "CloudSubManager";
    METRO_FIELD(reg, cls, index, cloudStateText);
    METRO_FIELD(reg, cls, index, saveButton);
    METRO_FIELD(reg, cls, index, loadButton);
    METRO_FIELD(reg, cls, index, closeButton);
    METRO_FIELD(reg, cls, index, cloudMenu);
    METRO_FIELD(reg, cls, index, checkMenu);
    METRO_FIELD(reg, cls, index, reloadCheckMenu);
    METRO_FIELD(reg, cls, index, taskText);
    METRO_METHOD(reg, cls, index, SetCloudMenu);
    METRO_METHOD(reg, cls, index, SelectCloudProcess);
    METRO_METHOD(reg, cls, index, CheckConfirm);
    METRO_METHOD(reg, cls, index, ApplyReload);
}

void CloudSubManager::Awake() {
    instance = this;
    // The platform keeps only a version this game can load as the slot; the rest go aside.
    engine::GameServices::Get().versionCheck = [](std::string_view data) -> std::string {
        std::string problem;
        if (instance && !instance->Decode(data, problem)) return problem;
        return {};
    };
}

void CloudSubManager::SetCloudMenu(bool active) {
    if (cloudMenu) cloudMenu->SetActive(active);
}

void CloudSubManager::SelectCloudProcess(int type) {
    if (type != 0 && type != 1) return;
    taskType = type;
    if (taskText)
        taskText->text = type == 0 ? "작업: <color=lime>저장하기</color>" : "작업: <color=orange>불러오기</color>";
    if (checkMenu) checkMenu->SetActive(true);
}

void CloudSubManager::CheckConfirm(bool confirm) {
    if (confirm) StartCloudProcess();
    if (checkMenu) checkMenu->SetActive(false);
}

void CloudSubManager::StartCloudProcess() {
    for (engine::GameObject* b : {saveButton, loadButton, closeButton})
        if (b) b->SetActive(false);
    if (taskType == 0) {
        DataManager* dm = DataManager::instance;
        if (!dm || !lineDataManager) {
            AddCloudState("게임 데이터 저장에 실패했습니다.", true);
            EndCloudProcess(false);
            return;
        }
        EntireData entire(dm->AssembleGeneralData(), lineDataManager->AssembleLineData());
        CloudManager::SaveToCloud(SerializeData::StringToByte(SerializeData::SetSerialization(entire)),
                                  CloudManager::PlayedSeconds(entire.generalData->playData.get()));
    } else if (taskType == 1) {
        CloudManager::LoadFromCloud();
    } else {
        EndCloudProcess(false);
    }
}

void CloudSubManager::AddCloudState(const std::string& msg, bool reset) {
    if (!cloudStateText) return;
    if (reset) cloudStateText->text = msg + "\n";
    else cloudStateText->text += msg + "\n";
}

std::optional<EntireData> CloudSubManager::Decode(std::string_view bytes, std::string& problem) const {
    if (!lineDataManager) {
        problem = "no line records to check against";
        return std::nullopt;
    }
    if (bytes.empty()) {
        problem = "the slot is empty";
        return std::nullopt;
    }
    std::optional<EntireData> data =
        SerializeData::GetDeSerialization(SerializeData::ByteToString(std::string(bytes)), &problem);
    if (!data) return std::nullopt;
    problem = CloudSlotCheck::Problem(*data, lineDataManager->AssembleLineData());
    if (!problem.empty()) return std::nullopt;
    return data;
}

bool CloudSubManager::LoadCloudCallback(const std::string& bytes) {
    DataManager* dm = DataManager::instance;
    if (!dm || !lineDataManager) return false;
    std::string problem;
    std::optional<EntireData> data = Decode(bytes, problem);
    if (!data) {
        engine::Debug::Log("cloud load refused: " + problem);
        return false;
    }
    // The local files are about to be overwritten with the slot's state: keep them first.
    std::string backupError;
    const std::string& folder = engine::Application::persistentDataPath();
    if (SaveBackup::Write(folder, "cloudload", engine::Engine::Get().LocalNowTicks(), &backupError).empty() &&
        !backupError.empty()) {
        engine::Debug::Log("cloud load refused: the local save could not be backed up: " + backupError);
        return false;
    }
    data->generalData->playData->isConverted = true;
    dm->SetGeneralData(data->generalData);
    lineDataManager->SetLineData(*data->lineDatas);
    ShowLoadedState(*dm);
    return true;
}

void CloudSubManager::ShowLoadedState(DataManager& dm) {
    // Until the restart the scene runs on the loaded records: the texts that are written only
    // when their value changes show them now, not the values they replaced. The panels
    // refresh their own when shown. The money a touch brings follows the loaded passengers
    // and reputation at once, as the text does.
    if (auto* crm = CompanyReputationManager::instance) {
        crm->UpdateText();
        crm->RenewPassengerBase();
    }
    if (auto* hud = AssetInfoUpdater::instance) {
        hud->UpdateMoneyText();
        hud->UpdatePassengerText();
        hud->UpdateTouchMoneyText();
        hud->UpdateTimeMoneyText();
    }
    if (dm.itemManager) dm.itemManager->ShowHeldState();
    if (dm.levelManager) dm.levelManager->ShowHeldState();
    if (showSettings) showSettings();
    if (DriversManager* drivers = dm.drivers_Manager) {
        drivers->RenewPrice();
        if (drivers->salaryPay_Controller) drivers->salaryPay_Controller->CalculateSalary();
        drivers->TextInfo();
    }
}

void CloudSubManager::EndCloudProcess(bool isLoadSuccess) {
    for (engine::GameObject* b : {saveButton, loadButton, closeButton})
        if (b) b->SetActive(true);
    if (DataManager::instance) DataManager::instance->SaveAll();
    if (taskType == 0) {
        taskType = -1;
    } else if (taskType == 1 && isLoadSuccess) {
        OpenReloadCheck();
    }
}

void CloudSubManager::OpenReloadCheck() {
    if (reloadCheckMenu) reloadCheckMenu->SetActive(true);
    taskType = -1;
}

void CloudSubManager::ApplyReload() {
    if (DataManager::instance) DataManager::instance->SaveAll();
    engine::Application::ReloadScene();
}
