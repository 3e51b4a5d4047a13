#pragma once
#include <string>

#include "platform/Behaviour.h"

// The small card over the platform that names the next useful step and how far it is, from
// what the game can sell now: the first train, drivers when the passenger limit blocks the
// next train, a facility for the first income per second, line 1's trains, its sections'
// stations and connections, then the next line. On a HUD node whose child "Card" holds the
// texts "Card/Step" and "Card/Progress" and the bar "Card/Bar/Fill"; hidden while a tutorial
// is up.
class GoalCard : public engine::Behaviour {
public:
    struct Goal {
        std::string text;  // what to do, with the menu that sells it
        long long have = 0, need = 1;
    };
    // The next step for the game as it stands.
    static Goal Next();

    void Start() override;
    void OnEnable() override;
    void Refresh();

private:
    engine::Routine Watch();
};
