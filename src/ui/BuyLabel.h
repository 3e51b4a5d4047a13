#pragma once
#include <string>

#include "platform/Component.h"

// Remembers a buy button's own label while the ×N switch writes the batch on it.
class BuyLabel : public engine::Component {
public:
    std::string layoutLabel;
    int layoutSize = 0;
    std::string shown;  // what the switch last wrote, empty while the layout's label shows
};
