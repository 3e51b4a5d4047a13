#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace engine {
class Image;
}

// What a purchase button says besides its colour. The colouring loops keep their colours;
// this sets the label on the same node so an owned purchase reads "구매 완료", an affordable
// one stands out in dark type on white, and one out of reach fades on its grey.
class PurchaseLook : public engine::Component {
public:
    enum class State { Owned, Affordable, Unaffordable, Locked };
    static void Apply(engine::Image* img, State state);
    // For buttons no colouring loop tints (the confirm buttons of dialogs): the colour follows
    // too, the layout's colour when it can be bought, grey otherwise.
    static void ApplyWithColour(engine::Image* img, State state);

    std::string idleLabel;  // the label the layout gave ("구입", "연결" ...)
    engine::Color idleColour;
};
