#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "state/EntireData.h"

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

class DataManager;
class LineDataManager;
namespace engine {
class Registry;
}

// The cloud menu: the choice of saving or loading, its confirmation, the state text that
// reports each step, and the restart after a load.
class CloudSubManager : public engine::Behaviour {
public:
    METRO_CLASS_VALUE(CloudSubManager, CloudSubManager*, instance, nullptr);

    LineDataManager* lineDataManager = nullptr;
    // Shows the settings' held state again after a load (the settings sit above the cloud).
    std::function<void()> showSettings;
    engine::Text* cloudStateText = nullptr;
    engine::GameObject* saveButton = nullptr;
    engine::GameObject* loadButton = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::GameObject* cloudMenu = nullptr;
    engine::GameObject* checkMenu = nullptr;
    engine::GameObject* reloadCheckMenu = nullptr;
    engine::Text* taskText = nullptr;

    ~CloudSubManager() override;
    void Register(engine::Registry& reg, int index = -1);
    void Awake() override;

    void SetCloudMenu(bool active);
    // 0 save, 1 load: asks for confirmation first.
    void SelectCloudProcess(int type);
    void CheckConfirm(bool confirm);
    void StartCloudProcess();
    void AddCloudState(const std::string& msg, bool reset);
    // Hands a slot's bytes to the holders; false (logged, nothing changed) when they are no
    // usable state of this game.
    bool LoadCloudCallback(const std::string& bytes);
    // A slot's bytes as a state this game can load, or nullopt and why not in `problem`.
    std::optional<EntireData> Decode(std::string_view bytes, std::string& problem) const;
    void EndCloudProcess(bool isLoadSuccess);
    void OpenReloadCheck();
    void ApplyReload();

    int TaskType() const { return taskType; }

private:
    // The loaded records on the texts that show them.
    void ShowLoadedState(DataManager& dm);

    int taskType = -1;
};
