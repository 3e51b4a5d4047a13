#include "shell/trainImageLock_Manager.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

void trainImageLock_Manager::Start() {
    if (findSceneObjects && (!buyTrain_Menu || lockImage_train.empty())) findSceneObjects(*this);
    StartCoroutine(Watch());
}

void trainImageLock_Manager::UpdateLocks() {
    if (!isExpanded) return;
    for (size_t i = 0; i < lockImage_train.size() && i < 8; ++i)
        if (lockImage_train[i] && isExpanded(static_cast<int>(i) + 1)) lockImage_train[i]->SetActive(false);
}

engine::Routine trainImageLock_Manager::Watch() {
    while (true) {
        co_await engine::WaitForSeconds{1.0};
        if (buyTrain_Menu && buyTrain_Menu->activeInHierarchy()) UpdateLocks();
    }
}

void trainImageLock_Manager::Register(engine::Registry& reg, int index) {
    METRO_FIELD_LIST(reg, "trainImageLock_Manager", index, lockImage_train);
    // Found in the train rows at start when no layout names them.
    reg.Optional("trainImageLock_Manager", index, "lockImage_train");
}
