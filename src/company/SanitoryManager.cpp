#include "company/SanitoryManager.h"

#include <algorithm>

#include "company/ButtonColor_Controller3.h"
#include "company/ConditionItems.h"
#include "company/condition_Sanitory_Controller.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/OverflowException.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"

int SanitoryManager::CoolTime() const {
    return company_Reputation_Controller ? company_Reputation_Controller->companyData->sanitoryCoolTime : 5;
}

void SanitoryManager::CoolTime(int value) {
    if (company_Reputation_Controller) company_Reputation_Controller->companyData->sanitoryCoolTime = value;
}

void SanitoryManager::Register(engine::Registry& reg, int index) {
    const std::string c = "SanitoryManager";
    METRO_FIELD(reg, c, index, ManageMain_Menu);
    METRO_FIELD_LIST(reg, c, index, priceTexts);
    METRO_FIELD_LIST(reg, c, index, sanitoryTexts);
    METRO_FIELD(reg, c, index, Campaign_button);
    METRO_FIELD(reg, c, index, CoolTime_text);
    METRO_METHOD(reg, c, index, PurchaseSanitoryItem);
    METRO_METHOD(reg, c, index, SetSanitoryMenu);
    METRO_METHOD(reg, c, index, SetPrice);
    METRO_METHOD(reg, c, index, SetText);
}

void SanitoryManager::Start() {
    int stored = CoolTime();
    if (stored > 5 || stored < 0) {
        StateRepairs::Note("sanitation: saved campaign cool-down " + std::to_string(stored) +
                           " s is out of range; using 5 s");
        CoolTime(5);
    }
    // A reload keeps class-wide values: only the saved count says whether a cool-down runs.
    isCoolTime = false;
    sanitoryLowPrices.resize(sanitoryValues.size(), 0);
    sanitoryHighPrices.resize(sanitoryValues.size(), 0);
    if (CoolTime() <= 4) {
        isCoolTime = true;
        SetCampaignButton(false);
        StartCoroutine(CampaignTimer());
    }
    SetText();
}

void SanitoryManager::PurchaseSanitoryItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= sanitoryValues.size() ||
        static_cast<size_t>(index) >= sanitoryLowPrices.size() || !con_sanitory)
        return;
    // One cool-down at a time: a second purchase would charge again and run a second timer.
    if (index == kCampaign && isCoolTime) {
        engine::Debug::Log("sanitation: campaign pressed while it cools down; ignored");
        return;
    }
    if (con_sanitory->SanitoryValue() >= 100) {
        if (messageManager) messageManager->ShowMessage("더 이상 깨끗해질 수 없습니다!", 1);
        SoundBoard::Refusal();
        return;
    }
    auto* calc = AssetMoneyCalculator::instance;
    const size_t i = static_cast<size_t>(index);
    if (!calc || !calc->ArithmeticOperation(sanitoryLowPrices[i], sanitoryHighPrices[i], false)) {
        if (PlayManager::instance) PlayManager::instance->LackOfMoney();
        return;
    }
    con_sanitory->SanitoryValue(std::min(100, con_sanitory->SanitoryValue() + sanitoryValues[i]));
    SoundBoard::Purchase();
    if (index == kCampaign) {
        isCoolTime = true;
        SetCampaignButton(false);
        StartCoroutine(CampaignTimer());
    }
    con_sanitory->UpdateText();
    SetText();
}

void SanitoryManager::SetSanitoryMenu(bool active) {
    if (ManageMain_Menu) ManageMain_Menu->SetActive(active);
}

void SanitoryManager::SetCampaignButton(bool on) { ConditionItems::SetCampaignButton(Campaign_button, on); }

engine::Routine SanitoryManager::CampaignTimer() {
    return ConditionItems::CampaignTimer(
        [this]() -> int* {
            return company_Reputation_Controller ? &company_Reputation_Controller->companyData->sanitoryCoolTime
                                                 : nullptr;
        },
        isCoolTime, CoolTime_text, Campaign_button);
}

void SanitoryManager::ShowCoolTime() { ConditionItems::ShowCoolTime(CoolTime_text, CoolTime()); }

void SanitoryManager::SetPrice() {
    ConditionItems::SetPrices(sanitoryPriceMultiples, sanitoryLowPrices, sanitoryHighPrices);
}

void SanitoryManager::SetText() {
    for (size_t i = 0; i < priceTexts.size(); ++i) {
        if (priceTexts[i] && i < sanitoryLowPrices.size())
            priceTexts[i]->text = ConditionItems::PriceText(sanitoryLowPrices[i], sanitoryHighPrices[i]);
        if (i < sanitoryTexts.size() && sanitoryTexts[i] && i < sanitoryValues.size())
            sanitoryTexts[i]->text = "위생도 +" + std::to_string(sanitoryValues[i]);
    }
    ShowCoolTime();
    if (buttonColor_Controller) buttonColor_Controller->SetSanitory();
}
