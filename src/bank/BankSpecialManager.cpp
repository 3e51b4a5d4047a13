/*
 * Runs the special products, whose amounts are pairs: a high part in units of 10^16 (경) and a low
 * part that is carried over when it reaches standard_maximum. Deposits have a high part only;
 * interest needs both. The accounts live in the normal bank's record and are reached through the
 * accessors. Menu presses pick a product into targetAccount_ or withdrawProduct_, and the
 * confirming press moves money between the player's assets and the account, then saves. Alongside,
 * the coroutine begun in Start ticks every second, credits interest when the shared timer runs out
 * and refreshes the texts.
 */
#include "bank/BankSpecialManager.h"

#include "bank/BankAmounts.h"
#include "bank/BankManager.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/WaitText.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/OverflowException.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"

using bank::At;
using bank::Put;

namespace {

// These amounts are written out by hand, here and in kJoinHint, while the test itself reads
// kJoinMinimumHigh; a changed minimum has to be changed in all three places.
const char* const kShortToast[3] = {"보유 금액이 1경$ 이상이여야 가입할 수 있습니다.",
                                    "보유 금액이 100경$ 이상이여야 가입할 수 있습니다.",
                                    "보유 금액이 1해$ 이상이여야 가입할 수 있습니다."};
const char* const kJoinHint[3] = {"1경$", "100경$", "1해$"};

// Fetched anew by each accessor instead of being kept, because a load replaces bankData whole and
// a stored pointer would go on addressing the old record. Without a record the getters give 0 or
// false and the setters do nothing.
BankData* Record(BankManager* bm) { return bm && bm->bankData ? bm->bankData.get() : nullptr; }

}  // namespace

// ---- record fields -------------------------------------------------------------------------

std::uint64_t BankSpecialManager::SavedMoneyHigh(int i) const {
    auto* d = Record(bankManager);
    return d ? At(d->savedMoneySpecial, i) : 0;
}
void BankSpecialManager::SavedMoneyHigh(int i, std::uint64_t value) {
    if (auto* d = Record(bankManager)) Put(d->savedMoneySpecial, i, value);
}
std::uint64_t BankSpecialManager::AddedMoneyLow(int i) const {
    auto* d = Record(bankManager);
    return d ? At(d->addedMoneySpecialLow, i) : 0;
}
void BankSpecialManager::AddedMoneyLow(int i, std::uint64_t value) {
    if (auto* d = Record(bankManager)) Put(d->addedMoneySpecialLow, i, value);
}
std::uint64_t BankSpecialManager::AddedMoneyHigh(int i) const {
    auto* d = Record(bankManager);
    return d ? At(d->addedMoneySpecialHigh, i) : 0;
}
void BankSpecialManager::AddedMoneyHigh(int i, std::uint64_t value) {
    if (auto* d = Record(bankManager)) Put(d->addedMoneySpecialHigh, i, value);
}
int BankSpecialManager::ContractTime(int i) const {
    auto* d = Record(bankManager);
    return d ? At(d->contractTimesSpecial, i) : 0;
}
void BankSpecialManager::ContractTime(int i, int value) {
    if (auto* d = Record(bankManager)) Put(d->contractTimesSpecial, i, value);
}
bool BankSpecialManager::IsRegistered(int i) const {
    auto* d = Record(bankManager);
    return d ? At(d->isRegisteredSpecial, i) : false;
}
void BankSpecialManager::IsRegistered(int i, bool value) {
    if (auto* d = Record(bankManager)) Put(d->isRegisteredSpecial, i, value);
}
int BankSpecialManager::Timer() const {
    auto* d = Record(bankManager);
    return d ? d->timer : 0;
}
void BankSpecialManager::Timer(int value) {
    if (auto* d = Record(bankManager)) d->timer = value;
}

// ---- start ---------------------------------------------------------------------------------

void BankSpecialManager::Start() {
    // Repair comes before the texts and the timer, so neither works on a record with short arrays
    // or times out of range.
    RepairRecord();
    Texts();
    // Written apart from Texts, which may skip its work when no account moved, while this number
    // changes every second.
    SetText(timeleft_text, "남은 이자 입금 시간: " + std::to_string(Timer()) + "초");
    StartCoroutine(CalTimer());
}

// Relies on limitDeposit and standardContractTimes already holding the designer values, since it
// cuts the accounts down to them. The arrays are resized first because the later steps go through
// them by product.
void BankSpecialManager::RepairRecord() {
    BankData* d = Record(bankManager);
    if (!d) return;
    bool resized = false;
    // The |= does not short-circuit, so the remaining arrays are still resized after the first one
    // reports a change.
    resized |= bank::Resize(d->savedMoneySpecial, 3);
    resized |= bank::Resize(d->addedMoneySpecialLow, 3);
    resized |= bank::Resize(d->addedMoneySpecialHigh, 3);
    resized |= bank::Resize(d->contractTimesSpecial, 3);
    resized |= bank::Resize(d->isRegisteredSpecial, 3);
    if (resized) StateRepairs::Note("bank: the saved special products were not three each; missing ones start empty");
    if (d->timer < 0 || d->timer > kCreditPeriod) {
        // A timer of -5 becomes 0, which makes the first tick credit at once; 75 becomes the full
        // period.
        const int fixed = d->timer < 0 ? 0 : kCreditPeriod;
        StateRepairs::Note("bank: saved interest timer " + std::to_string(d->timer) + " s is outside 0..60 s; set to " +
                           std::to_string(fixed) + " s");
        d->timer = fixed;
    }
    for (int i = 0; i < kProducts; ++i) {
        const std::string name = "bank: product " + productNames[static_cast<size_t>(i)];
        if (!IsRegistered(i)) {
            if (SavedMoneyHigh(i) || AddedMoneyLow(i) || AddedMoneyHigh(i) || ContractTime(i)) {
                StateRepairs::Note(name + " has no account but keeps a deposit, interest or contract time; cleared");
                SavedMoneyHigh(i, 0);
                AddedMoneyLow(i, 0);
                AddedMoneyHigh(i, 0);
                ContractTime(i, 0);
            }
            continue;
        }
        const int contract = standardContractTimes[static_cast<size_t>(i)];
        if (ContractTime(i) < 0 || ContractTime(i) > contract) {
            const int fixed = ContractTime(i) < 0 ? 0 : contract;
            StateRepairs::Note(name + ": saved contract time " + std::to_string(ContractTime(i)) + " s is outside 0.." +
                               std::to_string(contract) + " s; set to " + std::to_string(fixed) + " s");
            ContractTime(i, fixed);
        }
        const std::uint64_t limit = limitDeposit[static_cast<size_t>(i)];
        if (SavedMoneyHigh(i) > limit) {
            // With a limit of 100 and 130 saved, 100 stay in the account and 30 go back to the
            // player. The excess is passed as the high part, the unit deposits are kept in.
            const std::uint64_t excess = SavedMoneyHigh(i) - limit;
            SavedMoneyHigh(i, limit);
            if (auto* calc = AssetMoneyCalculator::instance) calc->ArithmeticOperation(0, excess, true);
            StateRepairs::Note(name + ": saved deposit is above the limit of " + std::to_string(limit) + "경; " +
                               std::to_string(excess) + "경 returned to the money");
        }
        std::uint64_t low = AddedMoneyLow(i), high = AddedMoneyHigh(i);
        if (low >= standard_maximum || high > MaxMoney) {
            StateRepairs::Note(name + ": saved interest was not in normal form or above the cap; repaired");
            // Carry first, cap second: the carry can itself lift the high part above MaxMoney.
            Synchronization_Money(low, high);
            if (high > MaxMoney) high = MaxMoney;
            AddedMoneyLow(i, low);
            AddedMoneyHigh(i, high);
        }
    }
}

// ---- unit texts ----------------------------------------------------------------------------

void BankSpecialManager::ArrangeUnit(std::uint64_t insertvar, std::uint64_t insertvar2) {
    const std::uint64_t v = insertvar;
    if (v == 0) money1.clear();
    else if (v < 100'000'000ULL) money1 = NumberFormat::FormatValue(v, "####만####");
    else if (v < 1'000'000'000'000ULL) money1 = NumberFormat::FormatValue(v / 10'000ULL, "####억####만");
    else money1 = NumberFormat::FormatValue(bank::Truncate(static_cast<double>(v) * 1e-12), "####조");
    money2 = insertvar2 < 10'000ULL ? NumberFormat::FormatValue(insertvar2, "####경")
                                    : NumberFormat::FormatValue(insertvar2, "####해####경");
}

// Takes whole 경. The 0 in the first pattern keeps an empty deposit readable as 0경; from 10,000 on
// the number splits into two groups, so 12,345 reads 1해2345경.
std::string BankSpecialManager::DepositText(std::uint64_t d) {
    return d <= 9'999ULL ? NumberFormat::FormatValue(d, "###0경") : NumberFormat::FormatValue(d, "####해####경");
}

// Goes through ArrangeUnit and so overwrites money1 and money2. A high part of zero is left out
// unless alwaysHigh is set.
std::string BankSpecialManager::AmountText(std::uint64_t low, std::uint64_t high, bool alwaysHigh) {
    // An amount of nothing reads "0", not an empty text.
    if (low == 0 && high == 0) return "0";
    ArrangeUnit(low, high);
    return (alwaysHigh || high != 0 ? money2 : std::string()) + money1;
}

// ---- menus ---------------------------------------------------------------------------------

int BankSpecialManager::Product(const std::optional<AccountType>& a) const {
    if (!a) return -1;
    const int p = static_cast<int>(*a) - static_cast<int>(AccountType::SpecialA);
    return p >= 0 && p < kProducts ? p : -1;
}

// Keys 1 to 3 open an account page, with the texts rewritten first so that it does not appear with
// old figures. A product without an account gets the blocking image on top.
void BankSpecialManager::PressKey(int nKey) {
    switch (nKey) {
        case 0: Show(Bank_Menu, false); break;
        case 1:
        case 2:
        case 3:
            Texts();
            Show(Entry(CheckAccount_Menu, nKey - 1), true);
            if (!IsRegistered(nKey - 1)) Show(notRegisteredBlockImg, true);
            break;
        case 4: Show(Entry(CheckAccount_Menu, 3), true); break;
        case 5: Show(register_Menu, true); break;
        default: break;
    }
}

// Keys 0 to 2 choose a product and open the confirmation, 4 confirms, 5 cancels and 6 closes the
// list. The choice travels to the confirming press in targetAccount_.
void BankSpecialManager::PressKey_Register(int nKey) {
    if (nKey >= 0 && nKey <= 2) {
        if (IsRegistered(nKey)) {
            AlreadyRegistered();
            return;
        }
        const auto i = static_cast<size_t>(nKey);
        Show(registerCheck_Menu, true);
        SetText(register_merchandise_text, "상품: " + productNames[i]);
        SetText(contractTime_text, "계약기간: " + std::to_string(standardContractTimes[i] / 60) + "분");
        SetText(benefit_text, NumberFormat::Format("이율: 분당 {0:0.0}%", rate[i]));
        targetAccount_ = static_cast<AccountType>(static_cast<int>(AccountType::SpecialA) + nKey);
    } else if (nKey == 4) {
        const int p = Product(targetAccount_);
        // Registration is tested again here, since the account may have been opened after the
        // product was chosen.
        if (p >= 0 && !IsRegistered(p)) {
            const bool enough =
                MyAsset::instance && MyAsset::instance->MoneyHigh() >= kJoinMinimumHigh[static_cast<size_t>(p)];
            if (enough) {
                Join(p, standardContractTimes[static_cast<size_t>(p)]);
                Texts();
                // Leads straight on to paying in: pay-in keys are the even ones, so product 2 is
                // key 4. The account must be registered by now, or that handler would turn the
                // player away.
                PressKey_checkAccount(p * 2);
                return;
            }
            RefuseJoin(kShortToast[p]);
        }
        Show(registerCheck_Menu, false);
    } else if (nKey == 5) {
        targetAccount_.reset();
        Show(registerCheck_Menu, false);
    } else if (nKey == 6) {
        Show(register_Menu, false);
    }
}

// An example: interest of 25 경 and a low part of 9,500조. The tenth of 25 gives 2 whole 경 and
// 5,000조; the low parts add up to 9,500 + 950 + 5,000 = 15,450조, which leaves 5,450조 and carries
// 1. The result is 28 경 and 5,450조.
void BankSpecialManager::BonusOf(int p, std::uint64_t& low, std::uint64_t& high) const {
    // Exactly 1.1 times the interest in whole dollars: the tenth of the high part that is not
    // a whole 경 goes into the low part instead of being dropped.
    const std::uint64_t l = AddedMoneyLow(p), h = AddedMoneyHigh(p);
    // In 128 bits the sum cannot wrap, even for a low part near the 64-bit limit. __extension__
    // keeps pedantic builds quiet about the non-standard type.
    __extension__ typedef unsigned __int128 u128;
    const u128 sum = static_cast<u128>(l) + l / 10 + (h % 10) * (standard_maximum / 10);
    low = static_cast<std::uint64_t>(sum % standard_maximum);
    high = bank::AddCapped(bank::AddCapped(h, h / 10, UINT64_MAX), static_cast<std::uint64_t>(sum / standard_maximum),
                           UINT64_MAX);
}

// While the contract runs, only the deposit is paid and the interest is forfeited; at zero seconds
// the interest comes with its bonus. A deposit of 100 with 10 interest pays 100 before maturity
// and 111 after it.
void BankSpecialManager::PayoutOf(int p, std::uint64_t& low, std::uint64_t& high) const {
    if (ContractTime(p) > 0) {
        low = 0;
        high = SavedMoneyHigh(p);
        return;
    }
    BonusOf(p, low, high);
    high = bank::AddCapped(SavedMoneyHigh(p), high, UINT64_MAX);
}

// Works the amounts out afresh on each call, because the account can mature or earn interest while
// the dialog is open. Does nothing when no product is chosen or its account has closed.
void BankSpecialManager::WithdrawTexts() {
    const int p = withdrawProduct_;
    if (p < 0 || !IsRegistered(p)) return;
    PayoutOf(p, withdrawMoneyLow_, withdrawMoneyHigh_);
    SetText(withdraw_text, "출금 할 금액:" + AmountText(withdrawMoneyLow_, withdrawMoneyHigh_, false) + "$");
    if (ContractTime(p) > 0) {
        SetText(result_text, "사라지는 이윤: " + AmountText(AddedMoneyLow(p), AddedMoneyHigh(p), false) + "$");
    } else {
        std::uint64_t low = 0, high = 0;
        BonusOf(p, low, high);
        SetText(result_text, "이윤: " + AmountText(low, high, false) + "$");
    }
}

// Even keys 0, 2, 4 open paying in and odd keys 1, 3, 5 taking out, for products 0 to 2 in turn; 8
// to 10 close the account pages.
void BankSpecialManager::PressKey_checkAccount(int nKey) {
    if (nKey == 0 || nKey == 2 || nKey == 4) {
        const int p = nKey / 2;
        if (!IsRegistered(p)) return RegisterFirst();
        targetAccount_ = static_cast<AccountType>(static_cast<int>(AccountType::SpecialA) + p);
        Show(Deposit_Menu, true);
        depositMoney = 0;
        SetText(merchandise_text, "상품: " + productNames[static_cast<size_t>(p)]);
        ClearDepositDialog();
    } else if (nKey == 1 || nKey == 3 || nKey == 5) {
        const int p = (nKey - 1) / 2;
        if (!IsRegistered(p)) return RegisterFirst();
        Show(Withdraw_Menu, true);
        SetText(merchandiseWD_text, "상품: " + productNames[static_cast<size_t>(p)]);
        // Must be set before WithdrawTexts, which reads it. It is kept apart from targetAccount_,
        // so resetting the pay-in dialog does not disturb a withdrawal.
        withdrawProduct_ = p;
        WithdrawTexts();
    } else if (nKey >= 8 && nKey <= 10) {
        Show(Entry(CheckAccount_Menu, nKey - 8), false);
        Show(notRegisteredBlockImg, false);
    }
}

// ---- paying in -----------------------------------------------------------------------------

std::uint64_t BankSpecialManager::Room(int product) const {
    const std::uint64_t limit = limitDeposit[static_cast<size_t>(product)];
    const std::uint64_t saved = SavedMoneyHigh(product);
    return saved >= limit ? 0 : limit - saved;
}

// The typed number counts whole 경. It is cut to the room in the account, with a toast, and then to
// the money in hand, without one: 80 typed with room for 60 and 50 in hand ends as 50. Text that
// does not parse leaves the previous amount standing.
void BankSpecialManager::DepositMoneyInput() {
    if (!deposit_inputField) return;
    const auto typed = bank::ParseAmount(deposit_inputField->text);
    if (!typed) return;
    const int p = Product(targetAccount_);
    if (p < 0) return;
    depositMoney = *typed;
    if (depositMoney > Room(p)) {
        depositMoney = Room(p);
        if (messageManager)
            messageManager->ShowMessage(
                "희망 예금 금액이 예금 제한금액보다 높아 " + DepositText(depositMoney) + "$으로 수정되었습니다.", 1.5f);
        ShowField(depositMoney);
    }
    const std::uint64_t inHand = MyAsset::instance ? MyAsset::instance->MoneyHigh() : 0;
    if (depositMoney > inHand) {
        depositMoney = inHand;
        ShowField(depositMoney);
    }
    SetText(depositing_text, "입금할 금액: " + DepositText(depositMoney) + "$");
}

// Key 13 fills in the most that can be paid, the smaller of the money in hand and the room left;
// 10 confirms and 11 cancels.
void BankSpecialManager::PressKey_Addmoney(int nKey) {
    if (nKey == 13) {
        const int p = Product(targetAccount_);
        if (p < 0) return;
        depositMoney = MyAsset::instance ? MyAsset::instance->MoneyHigh() : 0;
        if (depositMoney > Room(p)) depositMoney = Room(p);
        SetText(depositing_text, "입금할 금액: " + DepositText(depositMoney) + "$");
        ShowField(depositMoney);
    } else if (nKey == 10) {
        const bool paid = Cal_Merchandise();
        if (paid) {
            // The message reads depositMoney, so it has to come before ResetDeposit sets that to
            // zero.
            PrintDepositMessage();
            SoundBoard::Purchase();
        }
        Show(Deposit_Menu, false);
        ResetDeposit();
        Texts();
        if (DataManager::instance) DataManager::instance->SaveData();
    } else if (nKey == 11) {
        Show(Deposit_Menu, false);
        ResetDeposit();
    }
}

bool BankSpecialManager::Cal_Merchandise() {
    const int p = Product(targetAccount_);
    return p >= 0 && Cal_deposit(p);
}

bool BankSpecialManager::Cal_deposit(int product) {
    if (!IsRegistered(product)) return false;
    // Checked again at the press, so that the limit holds whatever path set the amount.
    if (depositMoney > Room(product)) depositMoney = Room(product);
    auto* calc = AssetMoneyCalculator::instance;
    // The money is taken first and the account credited only if that succeeded; the other order
    // would create a deposit out of a refused payment.
    if (!calc || !calc->ArithmeticOperation(0, depositMoney, false)) {
        RefuseDeposit();
        return false;
    }
    SavedMoneyHigh(product, SavedMoneyHigh(product) + depositMoney);
    return true;
}

void BankSpecialManager::PrintDepositMessage() {
    std::string low, high;
    PlayManager::ArrangeUnit(0, depositMoney, low, high, true);
    if (depositMoney == 0) high = "0";
    if (messageManager)
        messageManager->ShowMessage("<color=orange>" + high + "$</color>가 정상적으로 입금 되었습니다.", 3);
}

void BankSpecialManager::ResetDeposit() {
    targetAccount_.reset();
    depositMoney = 0;
    ClearDepositDialog();
}

// ---- taking out ----------------------------------------------------------------------------

bool BankSpecialManager::Cal_Merchandise_withdraw() {
    // The product the dialog was opened for (the one its product line names).
    const int p = withdrawProduct_;
    // Cleared before the checks, so each opening of the dialog allows one attempt, whether or not
    // it pays.
    withdrawProduct_ = -1;
    // Only an open account pays: a second press after the account closed pays nothing.
    if (p < 0 || !IsRegistered(p)) return false;
    // What the account holds now: it may have matured, or grown, since the dialog opened.
    PayoutOf(p, withdrawMoneyLow_, withdrawMoneyHigh_);
    if (auto* calc = AssetMoneyCalculator::instance)
        calc->ArithmeticOperation(withdrawMoneyLow_, withdrawMoneyHigh_, true);
    AddedMoneyLow(p, 0);
    AddedMoneyHigh(p, 0);
    SavedMoneyHigh(p, 0);
    ContractTime(p, 0);
    IsRegistered(p, false);
    return true;
}

void BankSpecialManager::PressKey_withdraw(int nKey) {
    if (nKey == 0) {
        const bool paid = Cal_Merchandise_withdraw();
        Show(Withdraw_Menu, false);
        if (paid) PrintWithdrawMessage();
        // Only after the message, which prints these two amounts.
        withdrawMoneyLow_ = withdrawMoneyHigh_ = 0;
        Texts();
        if (DataManager::instance) DataManager::instance->SaveData();
    } else if (nKey == 1) {
        // Cancelled: a later confirm (through its handler, with the dialog gone) takes nothing out.
        withdrawProduct_ = -1;
        Show(Withdraw_Menu, false);
    }
}

void BankSpecialManager::PrintWithdrawMessage() {
    SoundBoard::Purchase();
    std::string low, high;
    PlayManager::ArrangeUnit(withdrawMoneyLow_, withdrawMoneyHigh_, low, high, true);
    if (messageManager)
        messageManager->ShowMessage("<color=green>" + high + low + "$</color>가 정상적으로 출금 되었습니다.", 3);
}

// Takes no notice of the contract time: a running contract is paid its interest and bonus as well.
// Returns just the low part, with both parts in the references; without an open account it returns
// 0 and leaves the references untouched.
std::uint64_t BankSpecialManager::QuickWithdraw(int i, std::uint64_t& lowReturn, std::uint64_t& highReturn) {
    if (i < 0 || i >= kProducts || !IsRegistered(i)) return 0;
    // Unlike the dialog, the bonus of the high part stays in whole 경 here: the balance
    // revision, the only caller, and the expected results of its prepared old state were
    // fixed with that rule.
    const std::uint64_t low = bank::Truncate(static_cast<double>(AddedMoneyLow(i)) * 1.1);
    // Interest of 25 becomes 27.5 and is cut to 27, where BonusOf would move the remaining half 경
    // into the low part.
    const std::uint64_t high =
        bank::AddCapped(SavedMoneyHigh(i), bank::Truncate(static_cast<double>(AddedMoneyHigh(i)) * 1.1), UINT64_MAX);
    lowReturn = low;
    highReturn = high;
    if (auto* calc = AssetMoneyCalculator::instance) calc->ArithmeticOperation(low, high, true);
    AddedMoneyLow(i, 0);
    AddedMoneyHigh(i, 0);
    SavedMoneyHigh(i, 0);
    ContractTime(i, 0);
    IsRegistered(i, false);
    return low;
}

// ---- the loop and the interest -------------------------------------------------------------

engine::Routine BankSpecialManager::CalTimer() {
    while (true) {
        co_await engine::WaitForSeconds{1};
        // Skips the tick and tries again a second later, so the loop survives a spell without a
        // record.
        if (!Record(bankManager)) continue;
        Timer(Timer() - 1);
        // One timer serves all three products, so an account opened with 20 seconds left on it
        // gets its first interest after 20 seconds, not a full period.
        if (Timer() <= 0) {
            CalculateMoney();
            Timer(kCreditPeriod);
        }
        // Runs after the credit on purpose: a contract with one second left still counts as
        // running when the interest falls due. Counting down first would cost a 600-second
        // contract, opened on a fresh 60-second timer, the last of its ten credits.
        CountDownContracts();
        Texts(true);
        SetText(timeleft_text, "남은 이자 입금 시간: " + std::to_string(Timer()) + "초");
    }
}

// Multiplies the amount by a percentage and leaves the result in first_unit and second_unit, to be
// read before the next call. A rate of 6 becomes the factor 0.06, so 50 경 earn 3 경.
void BankSpecialManager::Percent_Cal_Money(float percentage, std::uint64_t fu, std::uint64_t su) {
    try {
        MoneyUnitTranslator::Multiply(fu, su, percentage / 100.0f);
    } catch (const OverflowException&) {
        // Only a designer rate far past any sensible value gets here; credit nothing.
        if (!overflowLogged) engine::Debug::Log("bank: special interest does not fit an amount; nothing credited");
        overflowLogged = true;
        fu = su = 0;
    }
    first_unit = fu;
    second_unit = su;
}

// Carries whole units out of the low part. With standard_maximum at 10^16, a low part of 25,000조
// leaves 5,000조 and adds 2 to the high part.
void BankSpecialManager::Synchronization_Money(std::uint64_t& fu, std::uint64_t& su) {
    if (fu >= standard_maximum) {
        first_up = fu / standard_maximum;
        fu -= first_up * standard_maximum;
        su = bank::AddCapped(su, first_up, UINT64_MAX);
    }
}

// Interest is reckoned on the deposit alone and does not compound. Once the contract time is zero
// nothing more is added, though the cap is still applied.
void BankSpecialManager::CalculateMoney() {
    for (int i = 0; i < kProducts; ++i) {
        std::uint64_t low = AddedMoneyLow(i), high = AddedMoneyHigh(i);
        if (ContractTime(i) > 0) {
            Percent_Cal_Money(rate[static_cast<size_t>(i)], 0, SavedMoneyHigh(i));
            low = bank::AddCapped(low, first_unit, UINT64_MAX);
            high = bank::AddCapped(high, second_unit, UINT64_MAX);
            // Two low parts can together pass standard_maximum, so the carry follows the addition
            // and comes before the cap on the high part.
            Synchronization_Money(low, high);
        }
        if (high > MaxMoney) high = MaxMoney;
        AddedMoneyLow(i, low);
        AddedMoneyHigh(i, high);
    }
}

// Every product other than 0 and 1 falls to the last list, so callers pass 0 to 2.
std::vector<engine::Text*>& BankSpecialManager::ProductTexts(int product) {
    return product == 0 ? SA_text : product == 1 ? SS_text : SSP_text;
}

void BankSpecialManager::Texts(bool onlyIfChanged) {
    // Five values per product, together all the account data the lines below depend on. A new text
    // that reads another account field needs a slot here, or the per-second refresh may miss its
    // changes.
    std::array<std::uint64_t, 5 * kProducts> inputs{};
    for (int i = 0; i < kProducts; ++i) {
        inputs[5 * static_cast<size_t>(i)] = SavedMoneyHigh(i);
        inputs[5 * static_cast<size_t>(i) + 1] = AddedMoneyLow(i);
        inputs[5 * static_cast<size_t>(i) + 2] = AddedMoneyHigh(i);
        inputs[5 * static_cast<size_t>(i) + 3] = static_cast<std::uint64_t>(ContractTime(i));
        inputs[5 * static_cast<size_t>(i) + 4] = IsRegistered(i);
    }
    // Each second's refresh has nothing to write while no account moves.
    if (!shown_.Changed(inputs) && onlyIfChanged) return;
    for (int i = 0; i < kProducts; ++i) {
        auto& texts = ProductTexts(i);
        const std::uint64_t saved = SavedMoneyHigh(i), low = AddedMoneyLow(i), high = AddedMoneyHigh(i);
        if (saved == 0 && low == 0 && high == 0) {
            SetText(Entry(texts, 0), "총 잔액: 0$");
        } else {
            ArrangeUnit(low, bank::AddCapped(saved, high, UINT64_MAX));
            // money2 and money1 are used at once, since the AmountText call below overwrites them.
            SetText(Entry(texts, 0), "총 잔액: " + money2 + money1 + "$");
        }
        SetText(Entry(texts, 1), "이윤: " + AmountText(low, high, false) + "$");
        SetText(Entry(texts, 2), bank::MinutesSeconds(ContractTime(i)));

        // The at-a-glance lines.
        const int contract = standardContractTimes[static_cast<size_t>(i)];
        const int left = ContractTime(i);
        std::string summary, payout;
        float progress = 0;
        if (!IsRegistered(i)) {
            summary = NoAccountSummary(kJoinHint[i]);
            payout = kNoAccountPayout;
        } else {
            std::uint64_t outLow = 0, outHigh = 0;
            PayoutOf(i, outLow, outHigh);
            std::string lowText, highText;
            PlayManager::ArrangeUnit(outLow, outHigh, lowText, highText, false);
            if (left > 0) {
                summary = "예금 " + DepositText(saved) + "$ · 만기까지 " + WaitText::Of(left);
                payout =
                    "지금 출금하면 " + highText + lowText + "$ (이윤 " + AmountText(low, high, false) + "$ 사라짐)";
                // The share of the contract already served: 600 seconds with 150 left gives 75. A
                // contract length of zero counts as full instead of dividing by zero.
                progress =
                    contract > 0 ? 100.0f * static_cast<float>(contract - left) / static_cast<float>(contract) : 100;
            } else {
                summary = "<color=#229C8A>만기</color> · 출금 가능 " + highText + lowText + "$";
                payout = "지금 출금하면 " + highText + lowText + "$ (이윤 1.1배 포함)";
                progress = 100;
            }
        }
        ShowGlance(i, summary, payout, progress);
    }
    // An open taking-out dialog follows the account, as its press does.
    if (Withdraw_Menu && Withdraw_Menu->activeSelf()) WithdrawTexts();
}

// ---- scene references and handlers --------------------------------------------------------

void BankSpecialManager::Register(engine::Registry& reg, int index) {
    const std::string c = "BankSpecialManager";
    RegisterDesk(reg, c, index);
    METRO_FIELD_LIST(reg, c, index, SA_text);
    METRO_FIELD_LIST(reg, c, index, SS_text);
    METRO_FIELD_LIST(reg, c, index, SSP_text);
    METRO_FIELD(reg, c, index, timeleft_text);

    // The handler takes the product as its single argument and drops the amounts. It captures
    // this, so the manager must outlive its registration.
    reg.AddHandler(c, index, "QuickWithdraw", 1, [this](const std::vector<engine::Arg>& a) {
        std::uint64_t low = 0, high = 0;
        QuickWithdraw(engine::Registry::Convert<int>(a[0]), low, high);
    });
}
