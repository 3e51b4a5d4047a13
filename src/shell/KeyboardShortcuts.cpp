#include "shell/KeyboardShortcuts.h"

#include "network/MapController.h"
#include "platform/Button.h"
#include "shell/BackNavigation.h"
#include "shell/ButtonController.h"

using namespace engine;

void KeyboardShortcuts::Start() {
    if (canvas && !buildMenuList) buildMenuList = canvas->Find("Menus/MainMenu/Window/List/Content");
    StartCoroutine(WatchKeys());
}

Routine KeyboardShortcuts::WatchKeys() {
    while (true) {
        co_await WaitUntil{[] { return !Engine::Get().keyPresses.empty(); }};
        for (const KeyPress& k : Input::TakeKeys()) Press(k);
    }
}

void KeyboardShortcuts::Press(const KeyPress& k) {
    using Key = KeyPress::Key;
    if (!canvas) return;
    if (k.key == Key::Save) {
        if (buttonController) buttonController->PressKey(2);
        return;
    }
    const BackNavigation::Top top = BackNavigation::Find(*canvas);
    switch (k.key) {
        case Key::Confirm: BackNavigation::Confirm(*canvas); break;
        case Key::Help:
            // Over the station or a menu panel; a dialog above them is answered first.
            if (buttonController && (!top.window || (top.window->parent() && top.window->parent()->name == "Panels")))
                buttonController->PressKey(14);
            break;
        case Key::Number: {
            if (top.window || !buildMenuList || k.number < 1) break;
            int n = 0;
            for (auto& entry : buildMenuList->children()) {
                auto* b = entry->GetComponent<Button>();
                if (!entry->activeSelf() || !b) continue;
                if (++n == k.number) {
                    b->Click();
                    break;
                }
            }
            break;
        }
        default: {
            // The map's keys, while the map is the window on top.
            if (!mapController || !mapController->mapMenu || !mapController->mapMenu->activeInHierarchy()) break;
            if (top.window != mapController->mapMenu) break;
            if (k.key == Key::Left) mapController->KeyPan(-1, 0);
            else if (k.key == Key::Right) mapController->KeyPan(1, 0);
            else if (k.key == Key::Up) mapController->KeyPan(0, 1);
            else if (k.key == Key::Down) mapController->KeyPan(0, -1);
            else if (k.key == Key::ZoomIn) mapController->WheelZoom(1);
            else if (k.key == Key::ZoomOut) mapController->WheelZoom(-1);
            break;
        }
    }
}
