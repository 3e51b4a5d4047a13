#include "company/Caution_Image_Controller.h"

#include "company/Company_Peace_Controller.h"
#include "company/condition_Sanitory_Controller.h"
#include "platform/Registry.h"

void Caution_Image_Controller::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "Caution_Image_Controller", index, caution_image);
    METRO_FIELD(reg, "Caution_Image_Controller", index, warning_image);
}

void Caution_Image_Controller::Start() { Refresh(); }

void Caution_Image_Controller::Refresh() {
    const int p = peace_Controller ? peace_Controller->peaceCondition : 0;
    const int s = condition_Sanitory_Controller ? condition_Sanitory_Controller->Condition() : 0;
    auto set = [](engine::GameObject* o, bool on) {
        if (o && o->activeSelf() != on) o->SetActive(on);
    };
    // Condition 2 is looked at first: one condition at 1 and the other at 2 shows the caution.
    if (p == 2 || s == 2) {
        set(warning_image, false);
        set(caution_image, true);
    } else if (p == 1 || s == 1) {
        set(caution_image, false);
        set(warning_image, true);
    } else if (p > 2 && s > 2) {
        set(caution_image, false);
        set(warning_image, false);
    }
}
