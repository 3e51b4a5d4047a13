#include "rent/RentManager.h"

#include <algorithm>
#include <string>

#include "company/ButtonColor_Controller3.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/IncomeReport.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "network/PurchaseTrainManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"
#include "ui/UpdateDisplay.h"

void RentManager::Register(engine::Registry& reg, int index) {
    const std::string c = "RentManager";
    METRO_FIELD_LIST(reg, c, index, facilityPriceTexts);
    METRO_FIELD_LIST(reg, c, index, facilityTimeMoneyTexts);
    METRO_FIELD_LIST(reg, c, index, conditionTexts);
    METRO_FIELD(reg, c, index, rentUpdateDisplay);
    METRO_METHOD(reg, c, index, PurchaseFacility);
    METRO_METHOD(reg, c, index, SetTexts);
}

namespace {

template <class T>
void Resize(NullableArray<T>& a, size_t n, const char* what) {
    if (a && a->size() == n) return;
    StateRepairs::Note(std::string("rent: saved ") + what + " has " + (a ? std::to_string(a->size()) : "no") +
                       " entries; keeping " + std::to_string(n));
    if (!a) a.emplace();
    a->resize(n);
}

}  // namespace

std::vector<std::uint64_t>& RentManager::CumulatedFacilityTimeMoney() {
    if (!rentData->cumulatedFacilityTimeMoney || rentData->cumulatedFacilityTimeMoney->size() < kKinds)
        Resize(rentData->cumulatedFacilityTimeMoney, kKinds, "cumulatedFacilityTimeMoney");
    return *rentData->cumulatedFacilityTimeMoney;
}

std::vector<int32_t>& RentManager::NumOfFacilities() {
    if (!rentData->numOfFacilities || rentData->numOfFacilities->size() < kKinds)
        Resize(rentData->numOfFacilities, kKinds, "numOfFacilities");
    return *rentData->numOfFacilities;
}

void RentManager::RepairRecord() {
    if (!rentData) rentData = std::make_shared<RentData>();
    Resize(rentData->numOfFacilities, kKinds, "numOfFacilities");
    Resize(rentData->cumulatedFacilityTimeMoney, kKinds, "cumulatedFacilityTimeMoney");
    auto& n = *rentData->numOfFacilities;
    for (int i = 0; i < kKinds; ++i) {
        const int max = GetMaxLimit(i);
        int32_t& v = n[static_cast<size_t>(i)];
        if (v < 0 || v > max) {
            StateRepairs::Note("rent: saved count of " + facilityDatas[static_cast<size_t>(i)].name + " (" +
                               std::to_string(v) + ") is outside 0.." + std::to_string(max) + "; keeping " +
                               std::to_string(std::clamp<int32_t>(v, 0, max)));
            v = std::clamp<int32_t>(v, 0, max);
        }
    }
}

void RentManager::Start() {
    RepairRecord();
    SetTexts();
    if (rentUpdateDisplay) {
        rentUpdateDisplay->onEnable.push_back([this] { SetTexts(); });
        rentUpdateDisplay->onEnableUpdate.push_back([this] {
            if (buttonColor_Controller3) buttonColor_Controller3->SetRent();
        });
    }
}

int RentManager::Count(int index) const {
    const auto& n = rentData->numOfFacilities;
    return n && static_cast<size_t>(index) < n->size() ? (*n)[static_cast<size_t>(index)] : 0;
}

int RentManager::GetLine(int index) const {
    const int L = facilityDatas[static_cast<size_t>(index)].limit;
    return std::min(Count(index) / L, kLines - 1);
}

int RentManager::GetAmountPerLine(int index) const {
    const int L = facilityDatas[static_cast<size_t>(index)].limit;
    const int r = (Count(index) + 1) % L;
    return r == 0 ? L : r;
}

std::uint64_t RentManager::GetTimeMoney(int index) const {
    const FacilityData& f = facilityDatas[static_cast<size_t>(index)];
    const size_t line = static_cast<size_t>(GetLine(index));
    const std::uint64_t standard = line < f.standardTimeMoney.size() ? f.standardTimeMoney[line] : 0;
    const std::uint64_t increment = line < f.incrementTimeMoney.size() ? f.incrementTimeMoney[line] : 0;
    return standard + increment * static_cast<std::uint64_t>(GetAmountPerLine(index) - 1);
}

int RentManager::GetMaxLimit(int index) const { return facilityDatas[static_cast<size_t>(index)].limit * kLines; }

int RentManager::GetTotalLimit(int index) const {
    const int opened = lineManager ? static_cast<int>(lineManager->GetRecentlyOpenedLine()) : 0;
    return facilityDatas[static_cast<size_t>(index)].limit * (opened + 1);
}

bool RentManager::CheckLimit(int index) const {
    if (index < 0 || index >= kKinds) return false;
    const int n = Count(index);
    return n < GetTotalLimit(index) && n < GetMaxLimit(index);
}

void RentManager::SetPrice(int index) {
    FacilityData& f = facilityDatas[static_cast<size_t>(index)];
    const int line = GetLine(index);
    const int place = GetAmountPerLine(index);
    const int pct = place * 100 / f.limit;
    std::array<float, 3> factors{};
    if (lineManager) {
        LineCollection* c = lineManager->Collection(static_cast<Line>(line));
        if (c && c->purchaseTrain && c->purchaseTrain->priceData)
            factors = c->purchaseTrain->priceData->TrainPriceFactors();
    }
    const float p = static_cast<float>(pct);
    const float factor = factors[0] * p * p + factors[1] * p + factors[2];
    const std::uint64_t w = factor > 0.0f ? static_cast<std::uint64_t>(factor) : 0;
    const std::uint64_t s = CumulatedFacilityTimeMoney()[static_cast<size_t>(index)] + GetTimeMoney(index);
    if (PlayManager::CheckLowUnitRange(w, s)) {
        f.priceLow = w * s;
        f.priceHigh = 0;
    } else {
        const float high = static_cast<float>(s) / 1e16f * static_cast<float>(w);
        f.priceLow = 0;
        f.priceHigh = high > 0.0f ? static_cast<std::uint64_t>(high) : 0;
    }
}

void RentManager::LackOfSpace() {
    SoundBoard::Refusal();
    if (messageManager)
        messageManager->ShowMessage("해당 시설을 위한 공간이 가득찼습니다.\n새로운 노선의 확장권을 구입해주세요.", 1);
}

void RentManager::FacilityMax() {
    SoundBoard::Refusal();
    if (messageManager) messageManager->ShowMessage("해당 시설의 설치를 모두 완료하였습니다.", 1);
}

void RentManager::PurchaseFacility(int item) {
    if (item < 0 || item >= kKinds) {
        engine::Debug::Log("rent: no facility kind " + std::to_string(item));
        return;
    }
    const size_t i = static_cast<size_t>(item);
    FacilityData& f = facilityDatas[i];
    const int n = Count(item);
    if (n >= GetMaxLimit(item)) return FacilityMax();
    if (n >= GetTotalLimit(item)) return LackOfSpace();
    const std::uint64_t gain = GetTimeMoney(item);
    std::uint64_t& cumulated = CumulatedFacilityTimeMoney()[i];
    // An income the big amounts cannot take (a damaged record or table) is refused before any
    // money is taken.
    std::uint64_t low = 0, high = 0;
    if (MyAsset::instance) {
        low = MyAsset::instance->TimePerEarningLow();
        high = MyAsset::instance->TimePerEarningHigh();
    }
    const bool fits = cumulated + gain >= cumulated && (f.isTMLargeUnit ? MoneyUnitTranslator::Add(0, gain, low, high)
                                                                        : MoneyUnitTranslator::Add(gain, 0, low, high));
    if (!fits) {
        engine::Debug::Log("rent: income of the next " + f.name + " does not fit; purchase refused");
        return FacilityMax();
    }
    auto* calc = AssetMoneyCalculator::instance;
    if (!calc || !calc->ArithmeticOperation(f.priceLow, f.priceHigh, false)) {
        if (PlayManager::instance) PlayManager::instance->LackOfMoney();
        return;
    }
    if (MyAsset::instance) {
        const LargeVariable added = f.isTMLargeUnit ? LargeVariable{0, gain} : LargeVariable{gain, 0};
        if (MyAsset::instance->TimeEarningOperator(added.lowUnit, added.highUnit, true))
            IncomeReport::RentIncome(added);
    }
    cumulated += gain;
    NumOfFacilities()[i] += 1;
    SoundBoard::Purchase();
    SetTexts();
}

void RentManager::SetTexts() {
    for (int i = 0; i < kKinds && static_cast<size_t>(i) < facilityPriceTexts.size(); ++i) {
        const FacilityData& f = facilityDatas[static_cast<size_t>(i)];
        engine::Text* price = facilityPriceTexts[static_cast<size_t>(i)];
        engine::Text* income = static_cast<size_t>(i) < facilityTimeMoneyTexts.size()
                                   ? facilityTimeMoneyTexts[static_cast<size_t>(i)]
                                   : nullptr;
        if (Count(i) < GetMaxLimit(i)) {
            SetPrice(i);
            std::string low, high;
            PlayManager::ArrangeUnit(f.priceLow, f.priceHigh, low, high, true);
            if (price) price->text = "비용: " + high + low + "$";
            const std::uint64_t tm = GetTimeMoney(i);
            std::string tmLow, tmHigh;
            if (f.isTMLargeUnit) PlayManager::ArrangeUnit(0, tm, tmLow, tmHigh, true);
            else PlayManager::ArrangeUnit(tm, 0, tmLow, tmHigh, true);
            if (income) {
                income->text = "초당 +" + tmHigh + tmLow + "$";
                income->alignment = engine::Text::Align::MiddleRight;
            }
        } else {
            if (price) price->text = "";
            if (income) {
                income->text = "설치 완료";
                income->alignment = engine::Text::Align::MiddleCenter;
            }
        }
    }
    auto line = [this](int k) {
        return facilityDatas[static_cast<size_t>(k)].name + ": " + std::to_string(Count(k)) + "/" +
               std::to_string(GetTotalLimit(k));
    };
    if (conditionTexts.size() > 0 && conditionTexts[0]) conditionTexts[0]->text = line(0) + "\n" + line(2);
    if (conditionTexts.size() > 1 && conditionTexts[1]) conditionTexts[1]->text = line(1) + "\n" + line(3);
    if (buttonColor_Controller3) buttonColor_Controller3->SetRent();
}
