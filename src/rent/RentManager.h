#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Text.h"
#include "rent/FacilityData.h"
#include "state/RentData.h"

namespace engine {
class Registry;
}
class LineManager;
class MessageManager;
class UpdateDisplay;
class ButtonColor_Controller3;

// Sells the rental facilities of the rent menu. A kind's places fill the lines one after
// another, first line first, and only lines up to the highest opened one count; the next
// facility costs more the more income the kind already brings.
class RentManager : public engine::Behaviour {
public:
    static constexpr int kKinds = 4;
    static constexpr int kLines = 26;

    std::array<FacilityData, kKinds> facilityDatas;
    std::shared_ptr<RentData> rentData = std::make_shared<RentData>();
    std::vector<engine::Text*> facilityPriceTexts;
    std::vector<engine::Text*> facilityTimeMoneyTexts;
    std::vector<engine::Text*> conditionTexts;
    LineManager* lineManager = nullptr;
    MessageManager* messageManager = nullptr;
    UpdateDisplay* rentUpdateDisplay = nullptr;
    ButtonColor_Controller3* buttonColor_Controller3 = nullptr;

    void Register(engine::Registry& reg, int index = -1);

    void Start() override;

    // The record's arrays, made whole first when a damaged save left them short or missing.
    std::vector<std::uint64_t>& CumulatedFacilityTimeMoney();
    std::vector<int32_t>& NumOfFacilities();

    void PurchaseFacility(int item);
    bool CheckLimit(int index) const;
    int GetTotalLimit(int index) const;
    int GetMaxLimit(int index) const;

    // Income per second of the next facility of the kind, and the line and place it stands on.
    std::uint64_t GetTimeMoney(int index) const;
    int GetLine(int index) const;
    int GetAmountPerLine(int index) const;

    // Puts a loaded record in order: arrays of the right length, counts within 0 and all the
    // places of 26 lines. Each repair is logged.
    void RepairRecord();

    void SetTexts();

private:
    int Count(int index) const;
    void SetPrice(int index);
    void LackOfSpace();
    void FacilityMax();
};
