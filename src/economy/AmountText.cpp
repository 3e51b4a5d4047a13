#include "economy/AmountText.h"

#include "economy/PlayManager.h"

std::string AmountText::Of(const LargeVariable& amount, bool detailed) {
    std::string low, high;
    PlayManager::ArrangeUnit(amount.lowUnit, amount.highUnit, low, high, detailed);
    return high + low;
}
