/*
 * Sells drivers by grade and keeps their prices, passenger bonuses and panel texts in step with
 * the number held. Start loads the base tables, and RenewPrice derives the current price and bonus
 * of a grade from its base and its count. A hire goes through IncreaseData for one driver or
 * HireDrivers for a batch planned by PlanHire; both pay first, then add the passenger bonus,
 * change the count, renew prices and recalculate salaries. Prices from kFirstLargeGrade up are in
 * units of 10^16. Texts and ShowBatch remember the figures they last showed and skip needless
 * work.
 */
#include "drivers/DriversManager.h"
#include "ui/SoundBoard.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "drivers/ButtonColor_Controller.h"
#include "drivers/SalaryPay_Controller.h"
#include "economy/AmountText.h"
#include "economy/AssetInfoUpdater.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TouchMoneyManager.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "ui/BuyMultiplier.h"
#include "ui/ColorUpdater.h"
#include "ui/ContinuousPurchase.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

namespace {
const std::vector<std::string> kDefaultNames = {"신입", "D급",  "C급",    "B급",    "A급",
                                                "S급",  "S+급", "대단한", "훌륭한", "경험 많은"};

// base + increase * n, held at the largest value instead of wrapping round to a cheap price.
std::uint64_t Grow(std::uint64_t base, std::uint64_t increase, std::uint64_t n) {
    std::uint64_t step, sum;
    // The builtins report an overflow instead of wrapping. Base 1000, increase 50 and n 3 give
    // 1150.
    if (__builtin_mul_overflow(increase, n, &step) || __builtin_add_overflow(base, step, &sum)) return UINT64_MAX;
    return sum;
}

// An index outside the list gives null, just like an unset slot, so callers have a single test to
// make.
template <class T>
T* At(const std::vector<T*>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// Begins with the defaults and replaces them table by table, so a bad table in the file costs that
// table alone. It must run before Start copies the base tables into the current ones.
void DriversManager::LoadSettings() {
    driverNames = kDefaultNames;
    auto text = engine::Resources::LoadText("drivers");
    if (!text) {
        engine::Debug::Log("drivers: data/drivers.json is missing; using the default grades");
        return;
    }
    // With exceptions switched off, malformed JSON comes back as a discarded value, which is
    // tested below before table is first called.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    auto table = [&](const char* key, Table& out) {
        if (!j.contains(key)) return;
        const auto& a = j[key];
        if (!a.is_array() || a.size() != kGrades) {
            engine::Debug::Log(std::string("drivers: data/drivers.json: ") + key + " must hold 11 whole numbers");
            return;
        }
        // Filled aside and copied at the end, so a bad number halfway through cannot leave a mix
        // of file and default values.
        Table t{};
        for (size_t i = 0; i < kGrades; ++i) {
            // Negative numbers and fractions fail this test as well as texts.
            if (!a[i].is_number_unsigned()) {
                engine::Debug::Log(std::string("drivers: data/drivers.json: ") + key + " must hold 11 whole numbers");
                return;
            }
            t[i] = a[i].get<std::uint64_t>();
        }
        out = t;
    };
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::Log("drivers: data/drivers.json is not a JSON object; using the default grades");
        return;
    }
    table("stanardPrice", stanardPrice);
    table("standardPassenger", standardPassenger);
    if (j.contains("driverNames") && j["driverNames"].is_array()) {
        std::vector<std::string> names;
        for (auto& n : j["driverNames"])
            if (n.is_string()) names.push_back(n.get<std::string>());
        // Entries that are not texts were skipped above, so a shorter list reveals them and the
        // default names stay.
        if (names.size() == j["driverNames"].size()) driverNames = names;
        else engine::Debug::Log("drivers: data/drivers.json: driverNames must hold texts");
    }
}

void DriversManager::Start() {
    LoadSettings();
    // The panels are the menu frames of the main screen.
    auto& root = engine::Engine::Get().root();
    if (!Driver_Menu) Driver_Menu = root.Find("Canvas/Panels/HireDriver");
    if (!condition_Driver_Menu) condition_Driver_Menu = root.Find("Canvas/Panels/DriverCondition");
    if (hireUpdateDisplay) {
        hireUpdateDisplay->onEnable.push_back([this] { TextInfo(); });
        if (buttonColor_Controller) {
            // The callbacks capture this plain pointer, so the colour controller has to live as
            // long as the display can call them.
            ButtonColor_Controller* bc = buttonColor_Controller;
            hireUpdateDisplay->onEnable.push_back([bc] { bc->SetDriver(); });
            hireUpdateDisplay->onEnableUpdate.push_back([bc] { bc->SetDriver(); });
            // The batch follows the money and the switch while the panel is shown.
            hireUpdateDisplay->onEnable.push_back([this] { ShowBatch(); });
            hireUpdateDisplay->onEnableUpdate.push_back([this] { ShowBatch(); });
        }
    }
    if (!driverData) driverData = std::make_shared<DriverData>();
    // Every scene start (a launch, or the restart after a cloud load) prices from the base.
    price_Drivers = stanardPrice;
    passenger_Drivers = standardPassenger;
    StartCoroutine(RefreshLoop());
    // Brings the saved counts into the prices before TextInfo writes them out.
    RenewPrice();
    TextInfo();
}

engine::Routine DriversManager::RefreshLoop() {
    while (true) {
        co_await engine::WaitForSeconds{2};
        Texts(true);
    }
}

// A missing record, a missing list, a short list and a bad grade all read as 0, so callers need no
// checks of their own.
int DriversManager::Count(int grade) const {
    if (!driverData || !driverData->numOfDrivers || grade < 0 ||
        static_cast<size_t>(grade) >= driverData->numOfDrivers->size())
        return 0;
    return (*driverData->numOfDrivers)[static_cast<size_t>(grade)];
}

// Applies the change without a floor at zero: a caller with a negative delta, as in a promotion,
// must compare with Count first. Prices and salaries stay at the old counts until RenewPrice and
// CalculateSalary run.
void DriversManager::AddCount(int grade, int delta) {
    if (!driverData) return;
    auto& a = driverData->numOfDrivers;
    if (!a) a.emplace(kGrades, 0);
    // An older or damaged record with fewer grades grows to hold the grade.
    if (grade < 0 || grade >= kGrades) return;
    if (a->size() < kGrades) a->resize(kGrades, 0);
    (*a)[static_cast<size_t>(grade)] += delta;
}

std::string DriversManager::GradeName(int grade) const {
    return grade >= 0 && static_cast<size_t>(grade) < driverNames.size() ? driverNames[static_cast<size_t>(grade)] : "";
}

// Works from base and count, not from the previous price, so running it twice changes nothing.
// Base 1000, increase 50 and 4 drivers held make the fifth cost 1200.
void DriversManager::RenewPrice() {
    // Every grade follows its count, so a grade emptied by promotion is back at its base price.
    for (int i = 0; i < kGrades; ++i) {
        int n = Count(i);
        std::uint64_t held = n > 0 ? static_cast<std::uint64_t>(n) : 0;
        price_Drivers[static_cast<size_t>(i)] =
            Grow(stanardPrice[static_cast<size_t>(i)], price_UP[static_cast<size_t>(i)], held);
        passenger_Drivers[static_cast<size_t>(i)] =
            Grow(standardPassenger[static_cast<size_t>(i)], passenger_UP[static_cast<size_t>(i)], held);
    }
    // PlanHire applies the same cap when it sums a batch. The two must agree, or a batch would
    // cost something other than the same hires made one by one.
    if (price_Drivers[6] > MoneyUnitTranslator::criteria) price_Drivers[6] = kGrade6Cap;
}

void DriversManager::PressKey_Hire(int nKey) { IncreaseData(nKey); }

void DriversManager::IncreaseData(int i) {
    if (i < 0 || i >= kGrades) return;
    const std::uint64_t price = price_Drivers[static_cast<size_t>(i)];
    auto* calc = AssetMoneyCalculator::instance;
    bool taken = calc && (i < kFirstLargeGrade ? calc->ArithmeticOperation(price, 0, false)
                                               : calc->ArithmeticOperation(0, price, false));
    if (taken) {
        // Must come before RenewPrice, which moves passenger_Drivers on to the next hire. With a
        // bonus of 10 that grows by 2, this hire adds 10 and the next one 12.
        TouchMoneyManager::AddPassengerLimit(passenger_Drivers[static_cast<size_t>(i)], 0);
        AddCount(i, 1);
        RenewPrice();
        if (salaryPay_Controller) salaryPay_Controller->CalculateSalary();
        // While a purchase button is held, a message already on screen is left alone instead of
        // being shown anew for each hire.
        bool toastShowing =
            messageManager && messageManager->Normal_Message && !messageManager->Normal_Message->text.empty();
        if (messageManager && !(isEasyPurchase && toastShowing))
            messageManager->ShowMessage(GradeName(i) + " 기관사를 고용하였습니다.", 1);
        SoundBoard::Purchase();
        TextInfo();
    } else if (messageManager) {
        messageManager->ShowMessage("돈이 부족합니다.", 1);
        SoundBoard::Refusal();
    }
    if (AddMoney) AddMoney->UpdatePassengerText();
}

namespace {
__extension__ typedef unsigned __int128 Wide;
constexpr Wide kUnit = MoneyUnitTranslator::criteria;

// The sum of `base + increase * j` for j in [from, from + n), each term held at `cap` once it
// passes `above` (as RenewPrice holds the grade-6 price, and Grow the largest value).
Wide SumGrowing(std::uint64_t base, std::uint64_t increase, std::uint64_t from, std::uint64_t n, Wide above, Wide cap) {
    // The first j whose term passes `above`.
    Wide turn;
    // With base 100, increase 10 and above 125, turn is 25 / 10 + 1 = 3, since 130 is the first
    // term past 125. Without an increase no later term can pass, so turn becomes the largest Wide.
    if (base > above) turn = 0;
    else if (increase == 0) turn = ~Wide(0);
    else turn = (above - base) / increase + 1;
    const Wide end = Wide(from) + n;
    // The max covers a turn that lies before `from`: m is then 0 and the whole run is charged at
    // the cap.
    const Wide linearEnd = std::min(end, std::max(Wide(from), turn));
    const Wide m = linearEnd - from;
    // m terms from `from`: m * base + increase * (m * from + m (m - 1) / 2).
    const Wide steps = m > 0 ? m * (m - 1) / 2 : 0;
    // Base 100, increase 10, from 2 and n 3 with no term capped: 3 * 100 + 10 * (3 * 2 + 3) = 390,
    // which is 120 + 130 + 140.
    Wide sum = m * base + Wide(increase) * (m * from + steps);
    // The same run with above 125 and cap 200 has one linear term of 120, then 2 * 200, which
    // makes 520.
    sum += (end - linearEnd) * cap;
    return sum;
}

LargeVariable Amount(Wide v) {
    return LargeVariable(static_cast<std::uint64_t>(v % kUnit), static_cast<std::uint64_t>(v / kUnit));
}
}  // namespace

// Finds the largest affordable batch up to `wanted` without changing any state, so it serves both
// the labels in ShowBatch and the purchase in HireDrivers. A count of 0 means that nothing can be
// bought.
DriversManager::Batch DriversManager::PlanHire(int grade, int wanted) const {
    Batch b;
    if (grade < 0 || grade >= kGrades || wanted <= 0 || !MyAsset::instance) return b;
    const size_t g = static_cast<size_t>(grade);
    const int held = std::max(0, Count(grade));
    const bool large = grade >= kFirstLargeGrade;
    // Grade 6 is held at its cap above 10^16; every price stops at the largest value.
    const Wide above = grade == 6 ? Wide(MoneyUnitTranslator::criteria) : Wide(UINT64_MAX);
    const Wide cap = grade == 6 ? Wide(kGrade6Cap) : Wide(UINT64_MAX);
    // For a large grade the low part is no help: 3 units of 10^16 and some remainder cover a price
    // of 3, not one of 4.
    const LargeVariable money = MyAsset::instance->Money();
    // Plain prices come out of the whole money; prices in units of 10^16 out of its high part.
    const Wide budget = large ? Wide(money.highUnit) : Wide(money.highUnit) * kUnit + money.lowUnit;
    auto cost = [&](std::uint64_t n) {
        return SumGrowing(stanardPrice[g], price_UP[g], static_cast<std::uint64_t>(held), n, above, cap);
    };
    // The upper bound also keeps held plus count within an int, the type Count returns.
    std::uint64_t lo = 0, hi = static_cast<std::uint64_t>(std::min(wanted, INT_MAX - held));
    // Binary search for the largest n whose cost fits the budget; it relies on the cost not
    // falling as n grows. Rounding mid up lets lo = mid advance, where rounding down would loop
    // for ever at lo 0 and hi 1. With 10 wanted and 5 affordable, mid goes 5, 8, 6 and the search
    // ends at 5.
    while (lo < hi) {
        const std::uint64_t mid = lo + (hi - lo + 1) / 2;
        if (cost(mid) <= budget) lo = mid;
        else hi = mid - 1;
    }
    b.count = static_cast<int>(lo);
    const Wide price = cost(lo);
    // The cast loses nothing for a large grade, because the price is at most the budget, here a
    // 64-bit high part.
    b.price = large ? LargeVariable(0, static_cast<std::uint64_t>(price)) : Amount(price);
    b.bonus = Amount(SumGrowing(standardPassenger[g], passenger_UP[g], static_cast<std::uint64_t>(held), lo,
                                Wide(UINT64_MAX), Wide(UINT64_MAX)));
    return b;
}

void DriversManager::HireDrivers(int grade, int wanted) {
    if (wanted <= 1) return IncreaseData(grade);
    if (grade < 0 || grade >= kGrades) return;
    const Batch b = PlanHire(grade, wanted);
    auto* calc = AssetMoneyCalculator::instance;
    // Nothing affordable: the single hire says so.
    if (b.count == 0 || !calc || !calc->ArithmeticOperation(b.price, false)) return IncreaseData(grade);
    // From here on the whole batch is paid for. PlanHire summed the bonus hire by hire from the
    // base table, so it equals what single hires would have added.
    TouchMoneyManager::AddPassengerLimit(b.bonus.lowUnit, b.bonus.highUnit);
    AddCount(grade, b.count);
    RenewPrice();
    if (salaryPay_Controller) salaryPay_Controller->CalculateSalary();
    bool toastShowing =
        messageManager && messageManager->Normal_Message && !messageManager->Normal_Message->text.empty();
    if (messageManager && !(isEasyPurchase && toastShowing)) {
        std::string text = GradeName(grade) + " 기관사 " + std::to_string(b.count) + "명을 고용하였습니다.";
        if (b.count < wanted) text += "\n가진 돈으로 고용할 수 있는 만큼 고용하였습니다.";
        messageManager->ShowMessage(text, 1);
    }
    SoundBoard::Purchase();
    TextInfo();
    if (AddMoney) AddMoney->UpdatePassengerText();
    // Redraws the labels from the new counts and money at once, without waiting for the panel's
    // next update.
    ShowBatch();
}

void DriversManager::HireChosen(int i) { HireDrivers(i, BuyMultiplier::Wanted(BuyMultiplier::Drivers)); }

void DriversManager::ShowBatch() {
    if (!buttonColor_Controller) return;
    const int wanted = BuyMultiplier::Wanted(BuyMultiplier::Drivers);
    const LargeVariable money = MyAsset::instance ? MyAsset::instance->Money() : LargeVariable();
    // Prices are left out because they follow from the counts and from base tables that are loaded
    // at the start.
    std::array<std::uint64_t, kGrades + 3> inputs{money.lowUnit, money.highUnit, static_cast<std::uint64_t>(wanted)};
    for (int g = 0; g < kGrades; ++g) inputs[3 + static_cast<size_t>(g)] = static_cast<std::uint64_t>(Count(g));
    // The panel calls this repeatedly while it is shown, so planning and formatting are skipped as
    // long as money, multiplier and counts stand still.
    if (!batchShown_.Changed(inputs)) return;
    for (int g = 0; g < kGrades && static_cast<size_t>(g) < buttonColor_Controller->drivers.size(); ++g) {
        // Stays empty for a single hire, and is still handed to SetButtonLabel below.
        std::string label;
        if (wanted > 1) {
            const Batch b = PlanHire(g, wanted);
            const std::string ask = wanted == BuyMultiplier::kAll ? "최대" : "×" + std::to_string(wanted);
            if (b.count == 0) label = ask + " 고용 · 돈 부족";
            else
                label = std::to_string(b.count) + "명 · " + AmountText::Of(b.price, false) + "$\n승객 한도 +" +
                        AmountText::Of(b.bonus, false) + "명";
        }
        BuyMultiplier::SetButtonLabel(buttonColor_Controller->drivers[static_cast<size_t>(g)], label, 14);
    }
}

void DriversManager::StartPurchase(int i) {
    // Set before the first hire, because IncreaseData and HireDrivers read it when they decide
    // whether to show a message. StopPurchase clears it again.
    isEasyPurchase = true;
    if (continuousPurchase) continuousPurchase->StartPurchase([this](int g) { HireChosen(g); }, i);
    else HireChosen(i);
}

void DriversManager::StopPurchase() {
    isEasyPurchase = false;
    if (continuousPurchase) continuousPurchase->StopPurchase();
}

// Key 2 starts the colour loop of the hire panel, 1 closes the condition panel, and 0 stops the
// loop and closes the hire panel.
void DriversManager::PressKey(int nKey) {
    switch (nKey) {
        case 2:
            if (colorUpdater && buttonColor_Controller) {
                // One loop per open panel: a second press must not leave the first running.
                colorUpdater->StopUpdateButtonColor();
                ButtonColor_Controller* bc = buttonColor_Controller;
                colorUpdater->StartUpdateButtonColor([bc] { bc->SetDriver(); });
            }
            break;
        case 1:
            if (condition_Driver_Menu) condition_Driver_Menu->SetActive(false);
            break;
        case 0:
            if (colorUpdater) colorUpdater->StopUpdateButtonColor();
            if (Driver_Menu) Driver_Menu->SetActive(false);
            break;
        default: break;
    }
}

// Writes an amount in Korean number units: 만 is 10^4, 억 10^8, 조 10^12, 경 10^16 and 해 10^20. `low`
// is a plain number and `high` counts units of 10^16. Digits below the units shown are dropped,
// and callers put highText in front of lowText.
void DriversManager::FormatDriverPrice(std::uint64_t low, std::uint64_t high, std::string& lowText,
                                       std::string& highText) {
    using NF = NumberFormat;
    std::uint64_t h = high;
    lowText.clear();
    if (low == 0) {
    } else if (low < 10'000ULL) {
        lowText = NF::Format("{0:#,###}", low);
    } else if (low < 100'000'000ULL) {
        // A whole number of 만 has no lower group to print, so 20,000 becomes 2만.
        if (low % 10'000 == 0) lowText = NF::Format("{0:####만}", static_cast<double>(low) * 0.0001);
        else lowText = NF::Format("{0:####만####}", low);
    } else if (low < 1'000'000'000'000ULL) {
        // Cutting to whole 만 drops the last four digits: 123,456,789 gives w = 12345 and the text
        // 1억2345만.
        std::uint64_t w = static_cast<std::uint64_t>(static_cast<double>(low) * 0.0001);
        if (w % 10'000 == 0) lowText = NF::Format("{0:####억}", static_cast<double>(w) * 0.0001);
        else lowText = NF::Format("{0:####억####만}", w);
    } else {
        std::uint64_t a = static_cast<std::uint64_t>(static_cast<double>(low) * 1e-12);
        if (a <= 9'999) {
            lowText = NF::Format("{0:####조}", a);
        } else {
            // Amounts of 10^16 and more carry into the high part: a = 12345 adds 1 to h and leaves
            // r = 2345, shown as 2345조.
            h += static_cast<std::uint64_t>(static_cast<float>(static_cast<double>(a) * 0.0001));
            std::uint64_t r = a % 10'000;
            if (r != 0) lowText = NF::Format("{0:####조}", r);
        }
    }
    // Four digits fill the 경 group, so 9,999 still fits it, while 12,345 reads 1해2345경.
    if (h == 0) highText.clear();
    else if (h <= 9'999) highText = NF::Format("{0:####경}", h);
    else highText = NF::Format("{0:####해####경}", h);
}

void DriversManager::TextInfo() { Texts(false); }

void DriversManager::Texts(bool onlyIfChanged) {
    // Holds the figures the texts below depend on, 3 * 11 + 3 = 36 in all. A further figure shown
    // there has to be added here too, or the timed refresh would miss its change.
    std::array<std::uint64_t, 3 * kGrades + 3> inputs{};
    for (int j = 0; j < kGrades; ++j) {
        inputs[3 * static_cast<size_t>(j)] = price_Drivers[static_cast<size_t>(j)];
        inputs[3 * static_cast<size_t>(j) + 1] = passenger_Drivers[static_cast<size_t>(j)];
        inputs[3 * static_cast<size_t>(j) + 2] = static_cast<std::uint64_t>(Count(j));
    }
    inputs[3 * kGrades] = price_Driver_Sp_2;
    inputs[3 * kGrades + 1] = SalaryPay_Controller::totalPayLow;
    inputs[3 * kGrades + 2] = SalaryPay_Controller::totalPayHigh;
    // The two-second refresh has nothing to write while none of these moved.
    if (!shown_.Changed(inputs) && onlyIfChanged) return;
    for (int j = 0; j < kGrades; ++j) {
        const std::uint64_t price = price_Drivers[static_cast<size_t>(j)];
        if (auto* t = At(price_text, j)) {
            // The unit of the price depends on the grade. Up to 5 it is a plain amount, 6 joins a
            // plain low part with price_Driver_Sp_2 as the high part, and from 7 on the price
            // itself is the high part, so the empty low text is left out.
            if (j <= 5) {
                PlayManager::ArrangeUnit(price, 0, money1, money2, true);
                t->text = "가격: " + money2 + money1 + "$";
            } else if (j == 6) {
                FormatDriverPrice(price, price_Driver_Sp_2, money1, money2);
                t->text = "가격: " + money2 + money1 + "$";
            } else {
                FormatDriverPrice(0, price, money1, money2);
                t->text = "가격: " + money2 + "$";
            }
        }
        // money1 and money2 are scratch strings reused for each amount, so a text has to be
        // assigned before the next one is formatted.
        if (auto* t = At(pay_text, j)) {
            PlayManager::ArrangeUnit(pay_Drivers[static_cast<size_t>(j)], 0, money1, money2, true);
            t->text = "월급: " + money1 + "$";
        }
        if (auto* t = At(passenger_text, j)) {
            PlayManager::ArrangeUnit(passenger_Drivers[static_cast<size_t>(j)], 0, money1, money2, true);
            t->text = "최대 승객 수: +" + money2 + money1 + "명";
        }
        if (auto* t = At(numofDrivers_text, j)) t->text = std::to_string(Count(j)) + "명";
        if (auto* t = At(gradeName_text, j)) t->text = GradeName(j);
        if (auto* t = At(statusName_text, j)) t->text = GradeName(j);
    }
    if (Salary_text) {
        std::uint64_t low = SalaryPay_Controller::totalPayLow, high = SalaryPay_Controller::totalPayHigh;
        if (low == 0 && high == 0) {
            Salary_text->text = "0$";
        } else {
            PlayManager::ArrangeUnit(low, high, money1, money2, false);
            Salary_text->text = money2 + money1 + "$";
        }
    }
}

// HireChosen is not published; it is reached through StartPurchase, which applies the chosen
// multiplier, while HireDrivers takes an explicit count.
void DriversManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "DriversManager", index, Salary_text);
    METRO_FIELD(reg, "DriversManager", index, hireUpdateDisplay);
    METRO_FIELD_LIST(reg, "DriversManager", index, numofDrivers_text);
    METRO_FIELD_LIST(reg, "DriversManager", index, price_text);
    METRO_FIELD_LIST(reg, "DriversManager", index, pay_text);
    METRO_FIELD_LIST(reg, "DriversManager", index, passenger_text);
    METRO_FIELD_LIST(reg, "DriversManager", index, gradeName_text);
    METRO_FIELD_LIST(reg, "DriversManager", index, statusName_text);
    METRO_METHOD(reg, "DriversManager", index, PressKey_Hire);
    METRO_METHOD(reg, "DriversManager", index, HireDrivers);
    METRO_METHOD(reg, "DriversManager", index, StartPurchase);
    METRO_METHOD(reg, "DriversManager", index, StopPurchase);
    METRO_METHOD(reg, "DriversManager", index, PressKey);
    METRO_METHOD(reg, "DriversManager", index, RenewPrice);
    METRO_METHOD(reg, "DriversManager", index, TextInfo);
}
