#include "state/AutoSaveManager.h"

#include <cstdint>

#include "platform/ClassStatics.h"
#include "platform/Engine.h"
#include "state/DataManager.h"
#include "state/SaveBackup.h"

AutoSaveManager::Tally& AutoSaveManager::tally() {
    static Tally t;
    return t;
}

namespace {
// The host's count for the whole run: no fresh start of its own.
const bool kKept = engine::ClassStatics::Add(
    "AutoSaveManager", "tally",
    [] {
        const auto& t = AutoSaveManager::tally();
        return std::to_string(t.saves) + " saves, " + std::to_string(t.failed) + " failed";
    },
    nullptr);
}  // namespace

void AutoSaveManager::Start() { StartCoroutine(AutoSave()); }

engine::Routine AutoSaveManager::AutoSave() {
    int64_t sinceStart = 0;
    for (;;) {
        co_await engine::WaitForSeconds{kPeriodSeconds};
        sinceStart += static_cast<int64_t>(kPeriodSeconds);
        // SaveAll logs its own failures and never throws, so one bad save cannot end the loop.
        // Only a pair that was just written in full is copied into the rotating backups.
        if (!DataManager::instance) continue;
        ++tally().saves;
        if (!DataManager::instance->SaveAll()) {
            ++tally().failed;
            tally().lastError = DataManager::instance->lastSaveError();
            continue;
        }
        const std::string error = SaveBackup::Rotate(engine::Application::persistentDataPath(),
                                                     engine::Engine::Get().LocalNowTicks(), sinceStart);
        if (!error.empty()) engine::Debug::Log("backup failed: " + error);
    }
}
