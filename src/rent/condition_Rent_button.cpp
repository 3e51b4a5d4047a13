#include "rent/condition_Rent_button.h"

#include <string>

#include "platform/Registry.h"
#include "rent/AddRent_Controller.h"
#include "rent/button_Rent.h"

void condition_Rent_button::Register(engine::Registry& reg, int index) {
    const std::string c = "condition_Rent_button";
    METRO_FIELD_LIST(reg, c, index, facilityConditionTexts);
    METRO_FIELD(reg, c, index, Max_val_text);
    METRO_FIELD(reg, c, index, Total_text);
    METRO_FIELD_LIST(reg, c, index, rentConditionTexts);
    METRO_FIELD(reg, c, index, condition_RentMenu);
    METRO_METHOD(reg, c, index, UpdateText);
}

void condition_Rent_button::UpdateText() {
    RentData* r = rent ? rent->rentData() : nullptr;
    if (!r) return;
    if (Total_text)
        Total_text->text =
            "총: " + std::to_string(r->totalAccepted) + "개 / " + std::to_string(r->rentSpaceAmount) + "개";
    rent->SetLimit();
    for (size_t i = 0; i < facilityConditionTexts.size() && i < static_cast<size_t>(button_Rent::kKinds); ++i)
        if (facilityConditionTexts[i])
            facilityConditionTexts[i]->text = std::to_string(rent->NumOfFacilities(static_cast<int>(i))) + "개 / " +
                                              std::to_string(rent->limitFacilities[i]) + "개";
    if (Max_val_text)
        Max_val_text->text =
            std::to_string(r->rentSpaceAmount) + "개 / " + std::to_string(AddRent_Controller::RentSpaceLimit()) + "개";
    const size_t kinds = r->numOfRented ? r->numOfRented->size() : 0;
    for (size_t k = 0; k < kinds && k < rentConditionTexts.size(); ++k)
        if (rentConditionTexts[k]) rentConditionTexts[k]->text = std::to_string((*r->numOfRented)[k]) + "개";
}
