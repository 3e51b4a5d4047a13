#include "company/Company_Peace_DecreaseGage.h"

#include "company/PeaceManager.h"
#include "platform/Registry.h"

void Company_Peace_DecreaseGage::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "Company_Peace_DecreaseGage", index, AfterAccept_Menu);
    METRO_FIELD(reg, "Company_Peace_DecreaseGage", index, Increasing_Gage);
}

void Company_Peace_DecreaseGage::Start() { StartCoroutine(Drain()); }

engine::Routine Company_Peace_DecreaseGage::Drain() {
    while (true) {
        co_await engine::WaitForSeconds{0.5};
        if (AfterAccept_Menu && AfterAccept_Menu->activeInHierarchy() && PeaceManager::Gage > 0) {
            if (peaceManager) peaceManager->NarrowGageBar(2.4929f);
            PeaceManager::Gage -= 4;
        }
    }
}
