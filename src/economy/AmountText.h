#pragma once
#include <string>

#include "economy/LargeVariable.h"

// A big amount as the purchase panels print it: the high text followed by the low text of
// the Korean-unit formatter.
class AmountText {
public:
    static std::string Of(const LargeVariable& amount, bool detailed);
};
