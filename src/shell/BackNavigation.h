#pragma once
#include "platform/Button.h"
#include "platform/GameObject.h"

// What Escape (and Enter) reach on the main screen: the topmost open window, a message, popup,
// dialog or panel, searched from what is drawn last. Our layouts name a window's way back
// "Close", "Cancel", "Back", "No", "Stay", "Later" or "Button1", and its confirmation
// "Confirm", "Yes", "Ok", "Buy", "Quit", "Pay", "Take", "Accept", "Enter" or "Button0" (a
// sibling of the way back). A shaded window with no way back is a notice when it has one button
// (both keys press it), otherwise it must be answered by pointer (the tutorial).
class BackNavigation {
public:
    struct Top {
        engine::GameObject* window = nullptr;  // the open layer entry (null: nothing open)
        engine::Button* back = nullptr;        // what Escape presses, or null
        engine::Button* confirm = nullptr;     // what Enter presses, or null
    };
    // The topmost window under `canvas` (its Messages, Popups and Panels, then the status board).
    static Top Find(engine::GameObject& canvas);
    // Presses the topmost window's way back; false when nothing Escape closes is open.
    static bool Back(engine::GameObject& canvas);
    // Presses the topmost window's confirmation; false when it has none.
    static bool Confirm(engine::GameObject& canvas);
};
