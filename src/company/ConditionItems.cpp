#include "company/ConditionItems.h"

#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/OverflowException.h"

namespace ConditionItems {

void SetPrices(const std::vector<std::uint64_t>& multiples, std::vector<std::uint64_t>& low,
               std::vector<std::uint64_t>& high) {
    std::uint64_t rLow = 0, rHigh = 0;
    if (MyAsset::instance) MyAsset::instance->GetTotalRevenue(rLow, rHigh);
    const std::uint64_t average =
        PlayManager::instance ? static_cast<std::uint64_t>(PlayManager::instance->averageTouch) : 0;
    low.assign(multiples.size(), 0);
    high.assign(multiples.size(), 0);
    for (size_t i = 0; i < multiples.size(); ++i) {
        std::uint64_t l = rLow, h = rHigh;
        try {
            MoneyUnitTranslator::Arrange(l, h);
            MoneyUnitTranslator::Multiply(l, h, average * multiples[i]);
        } catch (const OverflowException&) {
            l = MoneyUnitTranslator::criteria - 1;
            h = UINT64_MAX;
        }
        low[i] = l;
        high[i] = h;
    }
}

std::string PriceText(std::uint64_t low, std::uint64_t high) {
    std::string lowText, highText;
    PlayManager::ArrangeUnit(low, high, lowText, highText, false);
    return "비용: " + highText + lowText + "$";
}

void SetCampaignButton(engine::Button* button, bool on) {
    if (!button) return;
    button->interactable = on;
    if (auto* img = button->gameObject->GetComponent<engine::Image>())
        img->color = on ? engine::Color::White() : engine::Color::Gray();
}

void ShowCoolTime(engine::Text* text, int coolTime) {
    if (text) text->text = "쿨타임: " + std::to_string(coolTime) + "초";
}

engine::Routine CampaignTimer(std::function<int*()> coolTime, bool& isCoolTime, engine::Text*& text,
                              engine::Button*& button) {
    while (true) {
        co_await engine::WaitForSeconds{1};
        int* count = coolTime();
        if (!count) continue;
        *count -= 1;
        if (*count <= 0) {
            isCoolTime = false;
            *count = 5;
        }
        ShowCoolTime(text, *count);
        if (!isCoolTime) break;
    }
    SetCampaignButton(button, true);
}

}  // namespace ConditionItems
