#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/IAdPlacementListener.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class MessageManager;
class ItemManager;
class RentManager;
class DataManager;

// The rewarded advertisements' shared part: the placement service's video (button 1), the
// cool-downs of all three buttons and the reward, counted in the rent record.
class VideoAdHelper : public engine::Behaviour, public IAdPlacementListener {
public:
    MessageManager* messageManager = nullptr;
    ItemManager* itemManager = nullptr;
    RentManager* rent = nullptr;
    DataManager* dataManager = nullptr;
    std::vector<engine::Text*> coolTimeTexts;
    std::vector<engine::Button*> adButtons;
    std::vector<engine::GameObject*> coolTimeObjs;
    int coolTime = 600;

    void Register(engine::Registry& reg, int index = -1);

    void ShowRewardedAd();
    void StartCoolTime(int index);
    void FinishCoolTime(int index);
    void Reward();
    // Whether a button's cool-down runs now.
    bool CoolingDown(int index) const;

    void OnAdReady(const std::string& placementId) override;
    void OnAdStarted(const std::string& placementId) override;
    void OnAdFinished(const std::string& placementId, ShowResult result) override;
    void OnAdError(const std::string& message) override;

    void Start() override;
    void OnDisable() override;
    void Initialize(std::string game, std::string placement, bool test);

private:
    engine::Routine CoolTimer(int remainTime, int index);
    engine::Routine ShowAdWhenReady();

    std::string gameID;
    std::string myPlacementId;
    bool testMode = false;
    engine::Coroutine coolTimers_[3];
    bool waiting_ = false;
};
