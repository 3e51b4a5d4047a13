#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/RentData.h"

namespace engine {
class Registry;
}
class MessageManager;
class ButtonColor_Controller3;
class condition_Rent_button;
class AcceptRent_Controller;
class UpdateDisplay;
class RentManager;

// The rent menu's navigation (its sub-panels) and a second, station-based view of the four
// facility kinds: an allowance per kind from the station count and an older price list.
class button_Rent : public engine::Behaviour {
public:
    static constexpr int kKinds = 4;

    engine::GameObject* Rent_Menu = nullptr;
    engine::GameObject* AddSpace_Menu = nullptr;
    engine::GameObject* AddRent_Menu = nullptr;
    MessageManager* messageManager = nullptr;
    ButtonColor_Controller3* buttonColor_Controller = nullptr;
    condition_Rent_button* condition_Rent_Button = nullptr;
    AcceptRent_Controller* acceptRent_Controller = nullptr;
    UpdateDisplay* conditionRentUpdateDisplay = nullptr;
    std::vector<engine::Text*> priceTexts;
    std::vector<engine::Text*> timeMoneyTexts;
    // The record is RentManager's, also after a load replaced it.
    RentManager* rentManager = nullptr;

    std::array<std::uint64_t, kKinds> priceFacilities{};
    std::array<int, kKinds> limitFacilities{};
    std::array<std::uint64_t, kKinds> standardTimeMoneyFacilities{};
    std::array<std::uint64_t, kKinds> incrementTimeMoneyFacilities{};

    void Register(engine::Registry& reg, int index = -1);

    void Start() override;

    RentData* rentData() const;
    int NumOfFacilities(int index) const;
    int NumofAdWatch() const;
    void NumofAdWatch(int value);

    void PressKey(int nKey);
    void PressKey_AddSpace(int nKey);
    void PressKey_AddRent(int nKey);
    void SetLimit();
    void PurchaseFacility(int index);
    void SetPrice();

    std::uint64_t GetTimeMoneyFacilities(int index) const;
    std::uint64_t GetCumulativeTimeMoney(int index) const;

private:
    void SetText();
    void FullStation();

    std::array<std::uint64_t, kKinds> paybacks{};
};
