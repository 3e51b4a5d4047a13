#pragma once
#include "platform/Behaviour.h"

// Fixes the screen to 16:9 landscape at the screen's width when the game starts.
class Resolution_Controller : public engine::Behaviour {
public:
    int width = 0, height = 0;  // the screen when the scene was made
    float fWidth = 0, fHeight = 0;

    void Start() override;
    // The 16:9 height for a width: (w / 16) * 9 with integer division.
    static int HeightFor(int w) { return (w / 16) * 9; }
};
