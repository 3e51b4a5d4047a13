#pragma once
#include "platform/Behaviour.h"

// On a scroll view's content: makes it as tall (or, in a horizontal view, as wide) as its
// active children reach, so panels that fill a list need not know its size. Children hang
// from the top (or the left) of the content.
class ContentSizeFitter : public engine::Behaviour {
public:
    float padding = 12;
    void OnEnable() override { Fit(); }
    void Start() override { Fit(); }
    void Fit();
};
