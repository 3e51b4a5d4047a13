#pragma once
#include <string>
#include <vector>

#include "items/CardAbility.h"

// The designer values of the item cards (data/items.json): the five colour and six rare cards
// and the shop's three offers. A list that fails its checks keeps the built-in one, logged.
struct ItemSettings {
    std::vector<CardAbility> colorCardAbilities;
    std::vector<CardAbility> rareCardAbilities;
    std::vector<int> purchaseAmounts{1, 5, 10};
    std::vector<int> colorPackPrices{100, 450, 800};
    std::vector<int> rarePackPrices{300, 1350, 2400};

    ItemSettings();
    static ItemSettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
};
