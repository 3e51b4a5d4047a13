#pragma once
#include <string>
#include <vector>

// One item card as the designers define it. Colour cards: ability[0] multiplies the money per
// touch, ability[1] the income per second (1 = unchanged). Rare cards: ability[0] automatic
// touches a second.
struct CardAbility {
    std::string name;
    int duration = 0;  // seconds
    std::vector<int> ability;
    int probability = 0;  // per cent, within its family's pack
    std::string cardSprite;
};
