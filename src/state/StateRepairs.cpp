#include "state/StateRepairs.h"

#include "platform/ClassStatics.h"
#include "platform/Engine.h"

namespace {
bool pending = false;
// A fresh process has repaired nothing yet.
const bool kFreshStart = engine::ClassStatics::Add([] { pending = false; });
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
