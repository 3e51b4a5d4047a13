#pragma once
#include <vector>

#include "platform/Component.h"

// Extra integer arguments carried by a button; kept for the scene data, nothing reads them.
class MultipleArgs : public engine::Component {
public:
    std::vector<int> iArgs;
};
