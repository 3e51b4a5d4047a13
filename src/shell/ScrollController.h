#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

// The scroll switch: turns vertical scrolling of the side menus off (for players who
// scroll by accident) and on again. Not saved.
class ScrollController : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Text* Onoff_text = nullptr;
    std::vector<engine::ScrollRect*> Scrolls_main;
    std::vector<engine::ScrollRect*> Scrolls_assets;
    // Page buttons of the side menus, shown only while scrolling is off.
    std::vector<engine::GameObject*> pageButtons;
    METRO_CLASS_VALUE(ScrollController, int, isScoll, 0);  // 1 while scrolling is off

    void Start() override;
    void PressKey(int nKey);
    // Pages the main (list 0) or asset (list 1) menu up (-1) or down (+1).
    void Page(int list, int direction);

private:
    void Apply();
};
