#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class ButtonColor_Controller3;
class CompanyReputationManager;
class MessageManager;
class condition_Sanitory_Controller;

// The cleaning item panel: prices from the total revenue, purchases and the campaign's
// cool-down.
class SanitoryManager : public engine::Behaviour {
public:
    METRO_CLASS_VALUE(SanitoryManager, bool, isCoolTime, false);
    static constexpr int kCampaign = 2;

    engine::GameObject* ManageMain_Menu = nullptr;
    MessageManager* messageManager = nullptr;
    std::vector<engine::Text*> priceTexts;
    std::vector<engine::Text*> sanitoryTexts;
    std::vector<std::uint64_t> sanitoryLowPrices;
    std::vector<std::uint64_t> sanitoryHighPrices;
    std::vector<std::uint64_t> sanitoryPriceMultiples;
    std::vector<int> sanitoryValues;
    engine::Button* Campaign_button = nullptr;
    engine::Text* CoolTime_text = nullptr;
    CompanyReputationManager* company_Reputation_Controller = nullptr;
    ButtonColor_Controller3* buttonColor_Controller = nullptr;
    condition_Sanitory_Controller* con_sanitory = nullptr;

    int CoolTime() const;
    void CoolTime(int value);

    void Register(engine::Registry& reg, int index = -1);
    void Start() override;

    void PurchaseSanitoryItem(int index);
    void SetSanitoryMenu(bool active);
    void SetPrice();
    void SetText();

private:
    engine::Routine CampaignTimer();
    void ShowCoolTime();
    void SetCampaignButton(bool on);
};
