#include "state/GetData.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/DataManager.h"

namespace {
// The conversion and the revision join the scene with their own subsystem; until they do,
// start-up goes on without them.
void RunIfPresent(const char* handler) {
    auto& reg = engine::Registry::Get();
    if (!reg.HasHandler(handler)) return;
    const std::string error = reg.Invoke(std::string(handler) + "()");
    if (!error.empty()) engine::Debug::Log(std::string(handler) + ": " + error);
}
}  // namespace

void GetData::Awake() {
    if (!dataManager) return;
    dataManager->LoadAll();
    RunIfPresent("DataConverter.Convert");
    RunIfPresent("BalanceReviser.Revise");
}
