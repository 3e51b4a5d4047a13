/*
 * Sets the store's keys before loading, then converts and revises the loaded state; both later
 * steps work on records that LoadAll must have filled first.
 */
#include "migrations/GetData.h"

#include "migrations/BalanceReviser.h"
#include "migrations/DataConverter.h"
#include "state/DataManager.h"
#include "state/ProtectedPrefs.h"
#include "state/StateSettings.h"

void GetData::Awake() {
    if (!dataManager) return;
    const StateSettings& settings = StateSettings::Get();
    ProtectedPrefs::SetKeys(settings.integrityKeys, settings.privateText);
    dataManager->LoadAll();
    if (dataConverter) dataConverter->Convert();
    if (balanceReviser) balanceReviser->Revise();
}
