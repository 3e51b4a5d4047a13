#include "state/AutoSaveManager.h"

#include "state/DataManager.h"

void AutoSaveManager::Start() { StartCoroutine(AutoSave()); }

engine::Routine AutoSaveManager::AutoSave() {
    for (;;) {
        co_await engine::WaitForSeconds{kPeriodSeconds};
        // SaveAll logs its own failures and never throws, so one bad save cannot end the loop.
        if (DataManager::instance) DataManager::instance->SaveAll();
    }
}
