#include "state/StateRepairs.h"

#include "platform/ClassStatics.h"
#include "platform/Engine.h"

namespace {
// A fresh process has repaired nothing yet.
METRO_CLASS_VALUE(StateRepairs, bool, pending, false);
}  // namespace

void StateRepairs::Note(std::string_view what) {
    engine::Debug::Log(what);
    pending = true;
}

bool StateRepairs::TakePending() {
    const bool was = pending;
    pending = false;
    return was;
}
