// Advertisements, card packs and cards, as a player takes them.
#pragma once

namespace sim {

class Player;

class RewardTaker {
public:
    explicit RewardTaker(Player& p) : player(p) {}
    Player& player;

    // Rewards as a player takes them while playing: every advertisement button as soon as it is
    // ready, the card points into the biggest pack offer they pay for, every pack opened, and
    // the card that adds the most money per second used whenever none runs.
    void Rewards();
    long adPresses = 0, adFailed = 0, adSkipped = 0, packsOpened = 0, cardsUsed = 0, rarePacksOpened = 0,
         rareCardsUsed = 0;
    int activeCard = -1;  // the colour card running; -1: none, or a rare card
};

}  // namespace sim
