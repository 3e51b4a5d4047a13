/*
 * Answers two pop-ups, the peddler hunt and the event menu, by pressing their keys and counting
 * the results. Each part is skipped when its manager is missing or its menu is hidden, so a call
 * at a quiet moment changes nothing.
 */
#include "EventPlayer.h"

#include <string>

#include "Player.h"
#include "events/EventManager.h"
#include "events/PeddlerEvent_Manager.h"
#include "scene/Game.h"

namespace sim {

void EventPlayer::Events(Game& game) {
    auto& root = Engine::Get().root();
    if (auto* pe = FindIn<PeddlerEvent_Manager>(root); pe && Shown(pe->PeddlerEvent_Menu)) {
        if (Shown(pe->G920_Menu)) player.Run("PeddlerEvent_Manager.PressKey_homebutton(0)");
        if (Shown(pe->Select_Menu)) {
            const int train = static_cast<int>(player.world() % 3);
            // Whether the guess is right is read before the key press, because the pictures may
            // change while the outcome plays.
            const bool there = static_cast<size_t>(train) < pe->peddler_image.size() &&
                               Shown(pe->peddler_image[static_cast<size_t>(train)]);
            // Trains 0 to 2 map to keys 1 to 3; key 0 is pressed after the outcome.
            player.Run("PeddlerEvent_Manager.PressKey_select(" + std::to_string(1 + train) + ")");
            player.Step(1.2, game);  // the outcome shows a second later
            ++peddlerHunts;
            peddlerWins += there ? 1 : 0;
            player.Run("PeddlerEvent_Manager.PressKey_select(0)");
        }
    }
    if (auto* em = FindIn<EventManager>(root); em && Shown(em->Event_Menu)) {
        for (int k : {2, 3, 4}) player.Run("EventManager.PressKey(" + std::to_string(k) + ")");
        player.Run("EventManager.PressKey(1)");
        ++eventMenus;
    }
}

}  // namespace sim
