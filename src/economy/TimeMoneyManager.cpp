/*
 * Works out the company's income and credits it, in a half-second loop and once at start for the
 * time away. finalTimeMoney multiplies the base income by reputation, level and colour card and
 * remembers the last result; PayTimeMoney and ProvideOfflineRevenue build on it, then pass the
 * amount to the money calculator and the income report. The time away is measured from
 * recentConnectedTime, which lives in PlayManager's play data, so that data must exist before
 * Start.
 */
#include "economy/TimeMoneyManager.h"

#include <bit>
#include <string>

#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/IncomeReport.h"
#include "economy/LevelManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/OverflowException.h"
#include "platform/Registry.h"

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
}

// A percentage, not a factor: without a reputation manager, 100 stands for unchanged income, and
// callers divide by 100.
std::uint64_t TimeMoneyManager::revenueMagnification() const {
    auto* crm = companyReputationManager ? companyReputationManager : CompanyReputationManager::instance;
    if (!crm) return 100;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(crm->revenueMagnification()));
}

float TimeMoneyManager::LevelMagnification() const {
    return levelManager ? levelManager->RevenueMagnification() : 1.0f;
}

std::uint64_t TimeMoneyManager::CardFactor() const { return colorCardTMFactor ? colorCardTMFactor() : 1; }

LargeVariable TimeMoneyManager::mediumTimeMoney() const {
    float m1 = static_cast<float>(static_cast<double>(revenueMagnification()));
    m1 = m1 / 100.0f;
    MyAsset* asset = myAsset ? myAsset : MyAsset::instance;
    return asset->TimePerEarning() * m1;
}

LargeVariable TimeMoneyManager::finalTimeMoney() const {
    MyAsset* asset = myAsset ? myAsset : MyAsset::instance;
    const LargeVariable perSecond = asset->TimePerEarning();
    const std::uint64_t revenue = revenueMagnification();
    const float level = LevelMagnification();
    const std::uint64_t card = CardFactor();
    // Comparing the float by its bits makes a hit mean exactly the same input; with == a NaN would
    // never match itself.
    const auto levelBits = std::bit_cast<std::uint32_t>(level);
    IncomeMemo& m = incomeMemo_;
    if (m.valid && m.perSecond.lowUnit == perSecond.lowUnit && m.perSecond.highUnit == perSecond.highUnit &&
        m.revenue == revenue && m.levelBits == levelBits && m.card == card)
        return m.income;
    // A revenue of 150 becomes 1.5; with 200 per second, level factor 2 and card factor 3 the
    // income is 200 * 1.5 * 2 * 3 = 1800.
    float m1 = static_cast<float>(static_cast<double>(revenue));
    m1 = m1 / 100.0f;
    // A throw leaves the memo as it was; the next pass works it out again.
    LargeVariable income = perSecond * m1 * level * card;
    m = IncomeMemo{true, perSecond, revenue, levelBits, card, income};
    return income;
}

DateTime TimeMoneyManager::recentConnectedTime() const { return PlayManager::instance->playData->recentConnectedTime; }

void TimeMoneyManager::recentConnectedTime(const DateTime& value) {
    PlayManager::instance->playData->recentConnectedTime = value;
}

void TimeMoneyManager::ConfirmReport() {
    if (offlineRevenueReport) offlineRevenueReport->SetActive(false);
}

// Uses the same local clock that ProvideOfflineRevenue subtracts from. Calling it before Start has
// paid for the time away would shrink that time to about zero.
void TimeMoneyManager::SetRecentConnectedTime() {
    recentConnectedTime(DateTime::Local(engine::Engine::Get().LocalNowTicks()));
}

void TimeMoneyManager::Start() {
    StartCoroutine(TimeEarning());
    ProvideOfflineRevenue();
}

void TimeMoneyManager::PayTimeMoney() {
    try {
        // Worked out before anything is credited, so an overflow here skips both the payment and
        // its report entry.
        const LargeVariable paid = finalTimeMoney();
        AssetMoneyCalculator::instance->ArithmeticOperation(paid, true);
        IncomeReport::TimeIncome(paid, CardFactor());
    } catch (const OverflowException& e) {
        // Leave the money as it is for this pass; the next pass tries again.
        if (!overflowLogged_) engine::Debug::Log(std::string("time income skipped: ") + e.what());
        overflowLogged_ = true;
    }
}

// Pays the full finalTimeMoney on each pass, so a second of play brings it twice.
engine::Routine TimeMoneyManager::TimeEarning() {
    while (true) {
        co_await engine::WaitForSeconds{0.5};
        PayTimeMoney();
    }
}

void TimeMoneyManager::ProvideOfflineRevenue() {
    // 64-bit seconds: a never-saved state (the zero date) is some 63 billion seconds ago.
    std::int64_t elapsed = (engine::Engine::Get().LocalNowTicks() - recentConnectedTime().ticks) / kTicksPerSecond;
    // A clock set back, or less than one second away, pays nothing.
    if (elapsed <= 0) return;
    std::int64_t t = elapsed < maxRewardTime ? elapsed : maxRewardTime;
    // One payment per two seconds, against two per second in play, is a quarter of the live rate.
    // Three hours away is 10800 seconds, capped to 7200 by the default, so n is 3600.
    auto n = static_cast<float>(t / 2);  // NOLINT(bugprone-integer-division): per two whole seconds

    LargeVariable amount;
    try {
        amount = finalTimeMoney() * n;
    } catch (const OverflowException& e) {
        engine::Debug::Log(std::string("offline revenue skipped: ") + e.what());
        return;
    }
    // One second away gives n = 0 and ends here, as does a zero income: no credit and no report
    // panel.
    if (amount.lowUnit == 0 && amount.highUnit == 0) return;

    std::string low, high;
    PlayManager::ArrangeUnit(amount.lowUnit, amount.highUnit, low, high, true);
    AssetMoneyCalculator::instance->ArithmeticOperation(amount, true);
    IncomeReport::Away(elapsed, amount);
    if (revenueReportText)
        revenueReportText->text =
            "자리를 비우신 사이에 <color=green>" + high + low + "$</color>만큼의 수익이 발생하였습니다.";
    if (offlineRevenueReport) offlineRevenueReport->SetActive(true);
}

void TimeMoneyManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "TimeMoneyManager", index, offlineRevenueReport);
    METRO_FIELD(reg, "TimeMoneyManager", index, revenueReportText);
    METRO_METHOD(reg, "TimeMoneyManager", index, ConfirmReport);
    METRO_METHOD(reg, "TimeMoneyManager", index, SetRecentConnectedTime);
}
