/*
 * Rewrites an old state in one pass and writes a report of old and new figures as it goes. Revise
 * checks that the needed objects exist, backs up the save files, runs the private steps in a fixed
 * order, then marks and saves the result. The steps lean on those checks and use lineManager and
 * MyAsset::instance without testing them again. Amounts travel as a low and a high part, and each
 * step appends its own text to the shared log, so the call order is also the order of the report.
 */
#include "migrations/BalanceReviser.h"

#include "bank/BankManager.h"
#include "bank/BankSpecialManager.h"
#include "drivers/DriversManager.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TouchMoneyManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/SaveBackup.h"
#include "state/StateSettings.h"

namespace {

std::string Amount(uint64_t low, uint64_t high, bool detailed) {
    std::string l, h;
    PlayManager::ArrangeUnit(low, high, l, h, detailed);
    return h + l;
}

// A missing array or an index past its end reads as T{}, which is 0 for the counters used here.
template <class T>
T At(const NullableArray<T>& a, size_t i) {
    return a && i < a->size() ? (*a)[i] : T{};
}

}  // namespace

void BalanceReviser::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "BalanceReviser", index, RevisedMenu);
    METRO_FIELD(reg, "BalanceReviser", index, revisedLogText);
    METRO_METHOD(reg, "BalanceReviser", index, Revise);
    METRO_METHOD(reg, "BalanceReviser", index, CloseRevisedMenu);
}

// Without play data there is nowhere to keep the mark, so the state counts as revised and Revise
// leaves it alone.
bool BalanceReviser::IsRevised() const {
    return !PlayManager::instance || !PlayManager::instance->playData || PlayManager::instance->playData->isRevised;
}

void BalanceReviser::SetIsRevised(bool value) {
    if (PlayManager::instance && PlayManager::instance->playData) PlayManager::instance->playData->isRevised = value;
}

void BalanceReviser::CloseRevisedMenu() {
    if (RevisedMenu) RevisedMenu->SetActive(false);
}

void BalanceReviser::Revise() {
    // A missing manager ends the call without setting the mark, so a later call can still do the
    // revision.
    if (IsRevised() || !lineManager || lineManager->lineCollections.empty() || !MyAsset::instance) return;
    LineCollection* first = lineManager->lineCollections[0];
    const int trains = first && first->lineData ? first->lineData->numOfTrain : 0;
    if (trains <= 0) {
        // Nothing bought yet (every first start): nothing to revise.
        SetIsRevised(true);
        return;
    }
    // Everything below rewrites the state: keep the files as they were first.
    std::string error;
    // An empty result puts the revision off only when an error text comes with it; empty with no
    // error goes on. The mark stays unset after a failure, so the next call tries again.
    if (SaveBackup::Write(engine::Application::persistentDataPath(), "revision", engine::Engine::Get().LocalNowTicks(),
                          &error)
            .empty() &&
        !error.empty()) {
        engine::Debug::Log("revision put off: the save files could not be backed up: " + error);
        return;
    }
    log.clear();
    // The bank is emptied before the money is cut, so that withdrawn money is cut along with the
    // rest, as the report tells the player.
    WithdrawBank();
    ReduceMoney();
    RecountPassengers();
    RecountPassengerLimit();
    ClearTimeIncomeAndRent();
    ConvertConnectionRewards();
    RecountReputation();
    // Set before SaveAll so the mark is stored together with the new amounts. Saved without it,
    // the state would have its money cut again by the next Revise.
    SetIsRevised(true);
    if (DataManager::instance) DataManager::instance->SaveAll();
    if (RevisedMenu) RevisedMenu->SetActive(true);
    if (revisedLogText) revisedLogText->text = log;
    engine::Debug::Log("balance revision:\n" + log);
}

void BalanceReviser::WithdrawBank() {
    uint64_t low = 0, high = 0;
    if (bankManager && bankManager->bankData) {
        for (int i = 0; i < BankManager::kProducts; ++i) {
            // The normal account gives back a single number, which enters the sum with a high part
            // of 0; the special one fills a low and a high part. The sum serves only the report
            // line below.
            MoneyUnitTranslator::Add(bankManager->QuickWithdraw(i), 0, low, high);
            uint64_t sl = 0, sh = 0;
            if (bankSpecialManager) bankSpecialManager->QuickWithdraw(i, sl, sh);
            MoneyUnitTranslator::Add(sl, sh, low, high);
            MoneyUnitTranslator::Arrange(low, high);
        }
    }
    log += "출금된 금액: <color=lime>" + Amount(low, high, true) + "$</color>\n";
}

void BalanceReviser::ReduceMoney() {
    const auto& ratios = StateSettings::Get().moneyReductionRatio;
    const size_t line = static_cast<size_t>(LineIndex(lineManager->GetRecentlyOpenedLine()));
    // The ratio is the share of money kept, chosen by the most recently opened line. A ratio of
    // 0.25 is reported as a cut of 75.00%; a line past the end of the list gets 1.0, which is
    // reported as 0.00%.
    const float r = line < ratios.size() ? ratios[line] : 1.0f;
    MyAsset& asset = *MyAsset::instance;
    const uint64_t oldLow = asset.MoneyLow(), oldHigh = asset.MoneyHigh();
    if (AssetMoneyCalculator::instance) AssetMoneyCalculator::instance->PercentOperation(r);
    const uint64_t newLow = asset.MoneyLow(), newHigh = asset.MoneyHigh();
    uint64_t cutLow = oldLow, cutHigh = oldHigh;
    // Subtract works in place: cutLow and cutHigh start as the old money and end as the
    // difference. If it reports failure, the cut is shown as zero.
    if (!MoneyUnitTranslator::Subtract(newLow, newHigh, cutLow, cutHigh)) cutLow = cutHigh = 0;
    std::string oL, oH, nL, nH, cL, cH;
    PlayManager::ArrangeUnit(oldLow, oldHigh, oL, oH, true);
    PlayManager::ArrangeUnit(newLow, newHigh, nL, nH, true);
    PlayManager::ArrangeUnit(cutLow, cutHigh, cL, cH, true);
    log += NumberFormat::Format(
        "보유한 돈: {0}{1}$ → <color=lime>{2}{3}$</color> (<color=red>-{4}{5}$, {6:0.00}% 감소</color>)\n", oH, oL, nH,
        nL, cH, cL, (1.0f - r) * 100.0f);
    log += "<color=grey>(은행에서 출금된 돈이 함께 처리되었습니다.)</color>\n";
}

void BalanceReviser::RecountPassengers() {
    MyAsset& asset = *MyAsset::instance;
    const uint64_t oldLow = asset.PassengersLow(), oldHigh = asset.PassengersHigh();
    // The count restarts from 1 passenger, the same value the conversion gives a game without an
    // old entry. The local total starts at 1 too, since it repeats the additions for the report.
    asset.PassengersLow(1);
    asset.PassengersHigh(0);
    uint64_t totalLow = 1, totalHigh = 0;
    for (LineCollection* lc : lineManager->lineCollections) {
        if (!lc || !lc->lineData || !lc->priceData) continue;
        const LineData& line = *lc->lineData;
        const uint64_t t = line.numOfTrain > 0 ? static_cast<uint64_t>(line.numOfTrain) : 0;
        const uint64_t trainsPassengers =
            GetSumOfIncreasing(t, lc->priceData->TrainPassenger(), lc->priceData->TrainPassengerAdd());
        // A damaged counter below zero counts as no lengthened train.
        auto s = [&](size_t k) {
            const int32_t v = At(line.trainExpandStatus, k);
            return v > 0 ? static_cast<uint64_t>(v) : 0;
        };
        // A train in slot k has been lengthened k times, and slot 0 adds nothing. Counters of 5,
        // 2, 1, 1 give 2 + 2*1 + 3*1 = 7 lengthenings, each worth the line's extra passengers.
        const uint64_t lengthened = (s(1) + 2 * s(2) + 3 * s(3)) * lc->priceData->TrainExapndPassenger();
        for (uint64_t add : {trainsPassengers, lengthened}) {
            TouchMoneyManager::ArithmeticOperation(add, 0, true);
            MoneyUnitTranslator::Add(add, 0, totalLow, totalHigh);
        }
        MoneyUnitTranslator::Arrange(totalLow, totalHigh);
    }
    std::string oL, oH, nL, nH;
    PlayManager::ArrangeUnit(oldLow, oldHigh, oL, oH, false);
    PlayManager::ArrangeUnit(totalLow, totalHigh, nL, nH, false);
    log += NumberFormat::Format("승객 수 변화: {0}{1}명 → <color=lime>{2}{3}명</color>\n", oH, oL, nH, nL);
}

void BalanceReviser::RecountPassengerLimit() {
    MyAsset& asset = *MyAsset::instance;
    const uint64_t oldLow = asset.PassengersLimitLow(), oldHigh = asset.PassengersLimitHigh();
    // The limit is built up from a base of 100, which is also what remains when there are no
    // drivers or no driver manager.
    uint64_t low = 100, high = 0;
    if (driversManager) {
        // Called before standardPassenger is read in the loop, so keep this order.
        driversManager->RenewPrice();
        for (int i = 0; i < DriversManager::kGrades; ++i) {
            const int n = driversManager->Count(i);
            if (n <= 0) continue;
            const uint64_t add =
                GetSumOfIncreasing(static_cast<uint64_t>(n), driversManager->standardPassenger[static_cast<size_t>(i)],
                                   DriversManager::passenger_UP[static_cast<size_t>(i)]);
            MoneyUnitTranslator::Add(add, 0, low, high);
            MoneyUnitTranslator::Arrange(low, high);
        }
    }
    asset.PassengersLimitLow(low);
    asset.PassengersLimitHigh(high);
    std::string oL, oH, nL, nH;
    PlayManager::ArrangeUnit(oldLow, oldHigh, oL, oH, true);
    PlayManager::ArrangeUnit(low, high, nL, nH, true);
    log += NumberFormat::Format("승객 수 제한: {0}{1}명 → <color=lime>{2}{3}명</color>\n", oH, oL, nH, nL);
}

void BalanceReviser::ClearTimeIncomeAndRent() {
    MyAsset& asset = *MyAsset::instance;
    // Must come before ConvertConnectionRewards, which adds the connection rewards to this income;
    // clearing afterwards would wipe them out.
    asset.TimePerEarningLow(0);
    asset.TimePerEarningHigh(0);
    if (dataManager && dataManager->Held<RentData>() && dataManager->Held<RentData>()->numOfFacilities)
        for (int32_t& n : *dataManager->Held<RentData>()->numOfFacilities) n = 0;
    log += "시간형 수익(초당 수익) 및 시설 임대 관련 데이터가 초기화 되었습니다.\n";
}

void BalanceReviser::ConvertConnectionRewards() {
    uint64_t low = 0, high = 0;
    for (LineCollection* lc : lineManager->lineCollections) {
        if (!lc || !lc->lineData || !lc->priceData || !lc->lineData->connected) continue;
        const auto& rewards = lc->priceData->ConnectTimeMoney();
        const bool large = lc->priceData->ConnectTMLargeUnit();
        const auto& connected = *lc->lineData->connected;
        // Stops at the shorter of the two arrays, so a record and a price list of different
        // lengths cannot be read past their ends.
        for (size_t j = 0; j < connected.size() && j < rewards.size(); ++j) {
            if (!connected[j]) continue;
            const uint64_t v = rewards[j];
            // A line whose rewards are in the large unit puts the number into the high part and 0
            // into the low part; other lines do the reverse.
            MyAsset::instance->TimeEarningOperator(large ? 0 : v, large ? v : 0, true);
            MoneyUnitTranslator::Add(large ? 0 : v, large ? v : 0, low, high);
            MoneyUnitTranslator::Arrange(low, high);
        }
    }
    log += "노선 연결의 보상이 승객 수 → 시간형 수익으로 전환된 금액: <color=lime>" + Amount(low, high, false) +
           "$</color>\n";
}

void BalanceReviser::RecountReputation() {
    int64_t total = 0;
    for (LineCollection* lc : lineManager->lineCollections) {
        if (!lc || !lc->lineData || !lc->priceData || !lc->lineData->installed) continue;
        const auto& reputation = lc->priceData->ScreenDoorReputation();
        const auto& installed = *lc->lineData->installed;
        for (size_t j = 0; j < installed.size() && j < reputation.size(); ++j)
            if (installed[j]) total += reputation[j];
    }
    // Summed in 64 bits and capped at INT32_MAX, so a large total cannot turn negative when it is
    // narrowed to int.
    const int value = static_cast<int>(std::min<int64_t>(total, INT32_MAX));
    if (companyReputationManager) companyReputationManager->ReputationValue(value);
    log += NumberFormat::Format("고객 만족도: {0:#,##0}, 수익 변화율: {1}%\n", value, std::string("0"));
}

// Sum of an arithmetic series: for 3 items starting at 10 and rising by 2 it gives 3 * (20 + 2*2)
// / 2 = 36, which is 10 + 12 + 14. The product before the halving is even for whole numbers, so
// nothing is lost to rounding.
uint64_t BalanceReviser::GetSumOfIncreasing(uint64_t amount, uint64_t initialTerm, uint64_t difference) {
    if (amount == 0) return 0;
    return amount * (2 * initialTerm + (amount - 1) * difference) / 2;
}
