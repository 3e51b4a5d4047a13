#pragma once

namespace engine {
class GameObject;
}

// Timed popups (the peddler, a crime, an inspection, the event prompt) come one at a time and
// never over what the player has open: a popup, a dialog, the tutorial. Each asks here before
// it opens and waits while the answer is no.
class PopupGate {
public:
    // True while a popup, a confirmation or a tutorial page is shown.
    static bool Busy();
    // True while a popup or one of the menu panels is open: a toast then keeps off its window.
    static bool WindowOpen();
    // The same question about one layer (tests build their own).
    static bool AnyShown(const engine::GameObject* layer);
};
