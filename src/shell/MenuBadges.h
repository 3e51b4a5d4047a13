#pragma once
#include <optional>
#include <vector>

#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

class ButtonColorManager;
class PurchaseStation;

// The small marks on the build menu's buttons: shown while something inside can be bought
// now, so a player sees where to go next. Looked at once a second, not every frame; a mark
// only changes the picture when it appears or goes.
class MenuBadges : public engine::Behaviour {
public:
    enum Entry { Stations, Tickets, Trains, Bases, Connections, ScreenDoors, kEntries };

    void Register(engine::Registry& reg, int index = -1);
    std::vector<engine::GameObject*> badges;  // by Entry
    std::vector<ButtonColorManager*> lines;   // one per line, set by the module
    std::vector<PurchaseStation*> stations;   // one per line, set by the module
    float interval = 1.0f;
    float fullLookInterval = 30.0f;  // also at once when the money went down (a purchase, a fine)

    void Start() override;
    // Looks again now (after a purchase, in tests).
    void Refresh();
    bool Shown(Entry e) const;

private:
    engine::Routine Loop();
    void Recompute();

    // The least the money must reach for each mark, from the last full look; between full
    // looks only the money is compared, which is all that changes while nobody buys.
    std::optional<LargeVariable> need_[kEntries];
    LargeVariable lastMoney_;
    double computedAt_ = -1;
};
