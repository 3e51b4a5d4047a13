#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace engine {

// A text widget. Rich-text colour tags stay in `text`; the front end renders them.
class Text : public Component {
public:
    enum class Align {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    std::string text;
    int fontSize = 24;
    Align alignment = Align::MiddleCenter;
    Color color = {0.1f, 0.1f, 0.12f, 1};
    bool bold = false;
    bool wrap = true;
    bool outline = false;  // a dark outline for texts over the station picture
};

}  // namespace engine
