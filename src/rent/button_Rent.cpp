#include "rent/button_Rent.h"

#include <string>

#include "company/ButtonColor_Controller3.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/IncomeReport.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "rent/AcceptRent_Controller.h"
#include "rent/RentManager.h"
#include "rent/condition_Rent_button.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"
#include "ui/UpdateDisplay.h"

void button_Rent::Register(engine::Registry& reg, int index) {
    const std::string c = "button_Rent";
    METRO_FIELD(reg, c, index, Rent_Menu);
    METRO_FIELD(reg, c, index, AddSpace_Menu);
    METRO_FIELD(reg, c, index, AddRent_Menu);
    METRO_FIELD(reg, c, index, conditionRentUpdateDisplay);
    // The older price list has no panel of its own (the menu's rows are RentManager's), so its
    // priceTexts and timeMoneyTexts are not published for layouts.
    METRO_METHOD(reg, c, index, PressKey);
    METRO_METHOD(reg, c, index, PressKey_AddSpace);
    METRO_METHOD(reg, c, index, PressKey_AddRent);
    METRO_METHOD(reg, c, index, SetLimit);
    METRO_METHOD(reg, c, index, PurchaseFacility);
}

void button_Rent::Start() {
    if (conditionRentUpdateDisplay)
        conditionRentUpdateDisplay->onEnable.push_back([this] {
            if (condition_Rent_Button) condition_Rent_Button->UpdateText();
        });
}

RentData* button_Rent::rentData() const { return rentManager ? rentManager->rentData.get() : nullptr; }

int button_Rent::NumOfFacilities(int index) const {
    RentData* r = rentData();
    if (!r || !r->numOfFacilities || index < 0 || static_cast<size_t>(index) >= r->numOfFacilities->size()) return 0;
    return (*r->numOfFacilities)[static_cast<size_t>(index)];
}

int button_Rent::NumofAdWatch() const { return rentData() ? rentData()->numOfADWatch : 0; }

void button_Rent::NumofAdWatch(int value) {
    if (rentData()) rentData()->numOfADWatch = value;
}

void button_Rent::PressKey(int nKey) {
    switch (nKey) {
        case 0:
            if (Rent_Menu) Rent_Menu->SetActive(false);
            break;
        case 1:
            if (AddSpace_Menu) AddSpace_Menu->SetActive(true);
            break;
        case 2:
            if (acceptRent_Controller) {
                acceptRent_Controller->CheckEmptyImage();
                acceptRent_Controller->SetWaitingList();
            }
            if (AddRent_Menu) AddRent_Menu->SetActive(true);
            break;
        case -1: SetPrice(); break;
        default: break;
    }
}

void button_Rent::PressKey_AddSpace(int nKey) {
    if (nKey == 0 && AddSpace_Menu) AddSpace_Menu->SetActive(false);
}

void button_Rent::PressKey_AddRent(int nKey) {
    if (nKey == 0 && AddRent_Menu) AddRent_Menu->SetActive(false);
}

void button_Rent::SetLimit() {
    const int s = MyAsset::instance ? MyAsset::instance->NumOfStations() : 0;
    limitFacilities[0] = s * 3;
    limitFacilities[1] = s;
    limitFacilities[2] = s + NumofAdWatch();
    limitFacilities[3] = static_cast<int>(s * 0.2);
}

std::uint64_t button_Rent::GetTimeMoneyFacilities(int index) const {
    const size_t i = static_cast<size_t>(index);
    const std::uint64_t n = static_cast<std::uint64_t>(NumOfFacilities(index));
    return standardTimeMoneyFacilities[i] + (n + 1) * incrementTimeMoneyFacilities[i];
}

std::uint64_t button_Rent::GetCumulativeTimeMoney(int index) const {
    const size_t i = static_cast<size_t>(index);
    const std::uint64_t n = static_cast<std::uint64_t>(NumOfFacilities(index));
    return ((n * incrementTimeMoneyFacilities[i] + 2 * standardTimeMoneyFacilities[i]) * (n + 1)) >> 1;
}

void button_Rent::SetPrice() {
    for (int i = 0; i < kKinds; ++i) {
        const double x = NumOfFacilities(i) + 1;
        double m = 0;
        switch (i) {
            case 0: m = 0.605 * x + 0.005 * x * x + 1.391; break;
            case 1: m = 3.79 * x + 0.059 * x * x + 26.15; break;
            case 2: m = 4.814 * x + 0.067 * x * x + 45.11; break;
            default: m = 9.506 * x + 0.145 * x * x + 90.34; break;
        }
        const size_t k = static_cast<size_t>(i);
        paybacks[k] = static_cast<std::uint64_t>(m);
        priceFacilities[k] = paybacks[k] * GetCumulativeTimeMoney(i);
        if (i == 1)
            priceFacilities[k] = static_cast<std::uint64_t>(static_cast<double>(priceFacilities[k]) * 0.9) - 1100;
    }
    SetLimit();
    SetText();
}

void button_Rent::SetText() {
    for (size_t i = 0; i < static_cast<size_t>(kKinds) && i < priceTexts.size(); ++i) {
        if (priceTexts[i]) priceTexts[i]->text = "비용: " + NumberFormat::Format("{0:#,##0}", priceFacilities[i]) + "$";
        if (i < timeMoneyTexts.size() && timeMoneyTexts[i])
            timeMoneyTexts[i]->text =
                "초당 +" + NumberFormat::Format("{0:#,##0}", GetTimeMoneyFacilities(static_cast<int>(i))) + "$";
    }
    if (buttonColor_Controller) buttonColor_Controller->SetRent();
}

void button_Rent::FullStation() {
    SoundBoard::Refusal();
    if (messageManager) messageManager->ShowMessage("최대치입니다.\n 전철역을 늘리십시오.", 1);
}

void button_Rent::PurchaseFacility(int index) {
    RentData* r = rentData();
    if (index < 0 || index >= kKinds || !r || !r->numOfFacilities ||
        static_cast<size_t>(index) >= r->numOfFacilities->size()) {
        engine::Debug::Log("rent: no facility kind " + std::to_string(index));
        return;
    }
    const size_t i = static_cast<size_t>(index);
    // Priced and limited from the counts as they stand: otherwise only key -1 prices the list,
    // and before it every price read 0.
    SetPrice();
    if (NumOfFacilities(index) >= limitFacilities[i]) return FullStation();
    auto* calc = AssetMoneyCalculator::instance;
    if (!calc || !calc->ArithmeticOperation(priceFacilities[i], 0, false)) {
        if (PlayManager::instance) PlayManager::instance->LackOfMoney();
        return;
    }
    if (MyAsset::instance && MyAsset::instance->TimeEarningOperator(GetTimeMoneyFacilities(index), 0, true))
        IncomeReport::RentIncome({GetTimeMoneyFacilities(index), 0});
    (*r->numOfFacilities)[i] += 1;
    SoundBoard::Purchase();
    SetPrice();
    if (condition_Rent_Button) condition_Rent_Button->UpdateText();
}
