#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Routine.h"
#include "platform/Text.h"

// What the safety and the cleaning item panels share: prices from the total revenue, the
// price text, and the campaign's cool-down with its button.
namespace ConditionItems {

// Each item's price: total revenue x touches a second x the item's multiple, carried into the
// high part instead of wrapping (the largest amount when even that does not hold it).
void SetPrices(const std::vector<std::uint64_t>& multiples, std::vector<std::uint64_t>& low,
               std::vector<std::uint64_t>& high);

// "비용: " + the price in Korean units + "$".
std::string PriceText(std::uint64_t low, std::uint64_t high);

// The campaign button on (enabled, white) or off (disabled, gray).
void SetCampaignButton(engine::Button* button, bool on);

// "쿨타임: N초".
void ShowCoolTime(engine::Text* text, int coolTime);

// Counts the saved cool-down down once a second; at 0 it is over, the count goes back to 5
// and the button comes back. The count is reached through `coolTime` each second (the record
// may be replaced); the other references belong to the behaviour that runs the routine.
engine::Routine CampaignTimer(std::function<int*()> coolTime, bool& isCoolTime, engine::Text*& text,
                              engine::Button*& button);

}  // namespace ConditionItems
