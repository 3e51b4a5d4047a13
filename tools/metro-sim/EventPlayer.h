// The peddler and the event menu.
#pragma once

class Game;

namespace sim {

class Player;

class EventPlayer {
public:
    explicit EventPlayer(Player& p) : player(p) {}
    Player& player;

    // The peddler: always hunted, a train guessed at random; the event menu's rewards taken
    // when it opens.
    void Events(Game& game);
    long peddlerHunts = 0, peddlerWins = 0, eventMenus = 0;
};

}  // namespace sim
