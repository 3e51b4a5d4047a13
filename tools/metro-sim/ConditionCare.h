// The company's condition: crimes chased, safety and sanitation kept up.
#pragma once

class Game;

namespace sim {

class Player;

class ConditionCare {
public:
    explicit ConditionCare(Player& p) : player(p) {}
    Player& player;

    // Takes care of the company's condition as a player would: chases every crime (tapping
    // about 8 times a second), and keeps safety and sanitation clean and safe (51 or more) with
    // the item that gives the most points for the money, as long as it costs under a tenth
    // of the money.
    void CareForCondition(Game& game);
    long crimesWon = 0, crimesLost = 0, peaceItems = 0, cleanItems = 0, conditionChecks = 0;
    double peaceSum = 0, sanitorySum = 0;
};

}  // namespace sim
