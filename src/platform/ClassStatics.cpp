#include "platform/ClassStatics.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use: classes add theirs during static initialisation in any order.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool ClassStatics::Add(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ClassStatics::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace engine
