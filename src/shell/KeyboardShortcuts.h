#pragma once
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

class ButtonController;
class MapController;

// The desktop's keys: Enter confirms the topmost dialog, F1 opens the help, Ctrl+S saves, the
// number keys open the build menu's entries in their order, the arrows and + / − move and zoom
// the open network map. Keys never touch the station: touch income stays with the pointer,
// which the macro detector watches. (Escape is the back key, `ButtonController`'s.)
class KeyboardShortcuts : public engine::Behaviour {
public:
    engine::GameObject* canvas = nullptr;
    engine::GameObject* buildMenuList = nullptr;  // the build menu's entries (its list content)
    ButtonController* buttonController = nullptr;
    MapController* mapController = nullptr;

    void Start() override;
    // One key, as the desktop front end reports it.
    void Press(const engine::KeyPress& k);

private:
    engine::Routine WatchKeys();
};
