#include "bank/BankManager.h"

#include "bank/BankAmounts.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/WaitText.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"
#include "ui/UpdateDisplay.h"

using bank::At;
using bank::Put;

namespace {

const char* const kShownRate[3] = {"이율: 분당 6.0%", "이율: 분당 3.6%", "이율: 분당 3.0%"};
const char* const kContractText[3] = {"계약기간: 10분", "계약기간: 20분", "계약기간: 30분"};
const char* const kShortToast[3] = {"보유 금액이 10만$ 이상이여야 가입할 수 있습니다.",
                                    "보유 금액이 1억$ 이상이여야 가입할 수 있습니다.",
                                    "보유 금액이 1000억$ 이상이여야 가입할 수 있습니다."};
const char* const kJoinHint[3] = {"10만$", "1억$", "1000억$"};

// An amount of one 64-bit part in the Korean units, high text first.
std::string Units(std::uint64_t amount) {
    std::string low, high;
    PlayManager::ArrangeUnit(amount % MoneyUnitTranslator::criteria, amount / MoneyUnitTranslator::criteria, low, high,
                             true);
    return high + low;
}

std::string Grouped(std::uint64_t v, const char* format) { return NumberFormat::FormatValue(v, format); }

// "#,###" writes nothing for 0; the dialogs show "0$" instead of a bare "$".
std::string Dollars(std::uint64_t v) { return (v == 0 ? std::string("0") : Grouped(v, "#,###")) + "$"; }

}  // namespace

// ---- record fields -------------------------------------------------------------------------

std::uint64_t BankManager::SavedMoney(int i) const { return At(bankData->savedMoneyNormal, i); }
void BankManager::SavedMoney(int i, std::uint64_t value) { Put(bankData->savedMoneyNormal, i, value); }
std::uint64_t BankManager::AddedMoney(int i) const { return At(bankData->addedMoneyNormal, i); }
void BankManager::AddedMoney(int i, std::uint64_t value) { Put(bankData->addedMoneyNormal, i, value); }
int BankManager::ContractTime(int i) const { return At(bankData->contractTimesNormal, i); }
void BankManager::ContractTime(int i, int value) { Put(bankData->contractTimesNormal, i, value); }
bool BankManager::IsRegistered(int i) const { return At(bankData->isRegisteredNormal, i); }
void BankManager::IsRegistered(int i, bool value) { Put(bankData->isRegisteredNormal, i, value); }

// ---- start ---------------------------------------------------------------------------------

void BankManager::Start() {
    RepairRecord();
    Texts();
    StartCoroutine(CalTimer());
}

void BankManager::RepairRecord() {
    if (!bankData) bankData = std::make_shared<BankData>();
    BankData& d = *bankData;
    bool resized = false;
    resized |= bank::Resize(d.savedMoneyNormal, 3);
    resized |= bank::Resize(d.addedMoneyNormal, 3);
    resized |= bank::Resize(d.contractTimesNormal, 3);
    resized |= bank::Resize(d.isRegisteredNormal, 3);
    if (resized) StateRepairs::Note("bank: the saved normal products were not three each; missing ones start empty");
    for (int i = 0; i < kProducts; ++i) {
        const std::string name = "bank: product " + productNames[static_cast<size_t>(i)];
        if (!IsRegistered(i)) {
            // A closed account holds nothing: whatever is left was paid out already.
            if (SavedMoney(i) || AddedMoney(i) || ContractTime(i)) {
                StateRepairs::Note(name + " has no account but keeps a deposit, interest or contract time; cleared");
                SavedMoney(i, 0);
                AddedMoney(i, 0);
                ContractTime(i, 0);
            }
            continue;
        }
        const int contract = kContractTimes[static_cast<size_t>(i)];
        if (ContractTime(i) < 0 || ContractTime(i) > contract) {
            StateRepairs::Note(name + ": saved contract time " + std::to_string(ContractTime(i)) + " s is outside 0.." +
                               std::to_string(contract) + " s; set to " +
                               std::to_string(ContractTime(i) < 0 ? 0 : contract) + " s");
            ContractTime(i, ContractTime(i) < 0 ? 0 : contract);
        }
        const std::uint64_t limit = limitDeposit[static_cast<size_t>(i)];
        if (SavedMoney(i) > limit) {
            // The part above the limit goes back to the money: nothing is lost, nothing paid twice.
            const std::uint64_t excess = SavedMoney(i) - limit;
            SavedMoney(i, limit);
            PayOut(excess);
            StateRepairs::Note(name + ": saved deposit is above the limit of " + std::to_string(limit) + "; " +
                               std::to_string(excess) + " returned to the money");
        }
        if (AddedMoney(i) > MaxMoney) {
            StateRepairs::Note(name + ": saved interest is above the cap; set to the cap");
            AddedMoney(i, MaxMoney);
        }
    }
}

// ---- menus ---------------------------------------------------------------------------------

void BankManager::PressKey(int nKey) {
    switch (nKey) {
        case 0: Show(Bank_Menu, false); break;
        case 1:
        case 2:
        case 3:
            Texts();
            Show(Entry(CheckAccount_Menu, nKey - 1), true);
            if (!IsRegistered(nKey - 1)) Show(notRegisteredBlockImg, true);
            break;
        case 5: Show(register_Menu, true); break;
        default: break;
    }
}

void BankManager::PressKey_Register(int nKey) {
    if (nKey >= 0 && nKey <= 2) {
        if (IsRegistered(nKey)) {
            AlreadyRegistered();
            return;
        }
        Show(registerCheck_Menu, true);
        SetText(register_merchandise_text, "상품: " + productNames[static_cast<size_t>(nKey)]);
        SetText(contractTime_text, kContractText[nKey]);
        SetText(benefit_text, kShownRate[nKey]);
        targetAccount_ = static_cast<AccountType>(nKey);
    } else if (nKey == 4) {
        const int p = targetAccount_ ? static_cast<int>(*targetAccount_) : -1;
        if (p >= 0 && p < kProducts && !IsRegistered(p)) {
            const auto* asset = MyAsset::instance;
            const bool enough =
                asset && (asset->MoneyLow() >= kJoinMinimum[static_cast<size_t>(p)] || asset->MoneyHigh() > 0);
            if (enough) {
                Join(p, kContractTimes[static_cast<size_t>(p)]);
                Texts();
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

void BankManager::PressKey_checkAccount(int nKey) {
    if (nKey == 0 || nKey == 2 || nKey == 4) {
        const int p = nKey / 2;
        if (!IsRegistered(p)) return RegisterFirst();
        targetAccount_ = static_cast<AccountType>(p);
        Show(Deposit_Menu, true);
        depositMoney_ = 0;
        SetText(merchandise_text, "상품: " + productNames[static_cast<size_t>(p)]);
        ClearDepositDialog();
    } else if (nKey == 1 || nKey == 3 || nKey == 5) {
        const int p = (nKey - 1) / 2;
        if (!IsRegistered(p)) return RegisterFirst();
        Show(Withdraw_Menu, true);
        SetText(merchandiseWD_text, "상품: " + productNames[static_cast<size_t>(p)]);
        withdrawProduct_ = p;
        WithdrawTexts();
    } else if (nKey >= 8 && nKey <= 11) {
        Show(Entry(CheckAccount_Menu, nKey - 8), false);
        Show(notRegisteredBlockImg, false);
    }
}

std::uint64_t BankManager::Bonus(int p) const { return bank::Truncate(static_cast<double>(AddedMoney(p)) * 1.1); }

std::uint64_t BankManager::Payout(int p) const {
    if (ContractTime(p) > 0) return SavedMoney(p);
    return bank::AddCapped(SavedMoney(p), Bonus(p), UINT64_MAX);
}

void BankManager::WithdrawTexts() {
    const int p = withdrawProduct_;
    if (p < 0 || !IsRegistered(p)) return;
    withdrawMoney_ = Payout(p);
    if (ContractTime(p) > 0) {
        SetText(withdraw_text, "출금 할 금액: " + Dollars(withdrawMoney_));
        SetText(result_text, "사라지는 이윤: " + Dollars(AddedMoney(p)));
    } else {
        SetText(withdraw_text, "출금 할 금액:" + Dollars(withdrawMoney_));
        SetText(result_text, "이윤: " + Dollars(Bonus(p)));
    }
}

// ---- paying in -----------------------------------------------------------------------------

std::uint64_t BankManager::Room(int product) const {
    const std::uint64_t limit = limitDeposit[static_cast<size_t>(product)];
    const std::uint64_t saved = SavedMoney(product);
    return saved >= limit ? 0 : limit - saved;
}

void BankManager::DepositMoneyInput() {
    if (!deposit_inputField) return;
    const auto typed = bank::ParseAmount(deposit_inputField->text);
    if (!typed) return;
    const int p = targetAccount_ ? static_cast<int>(*targetAccount_) : -1;
    if (p < 0 || p >= kProducts) return;
    depositMoney_ = *typed;
    // Compared against the room left rather than summed, so a huge number cannot wrap past
    // the limit.
    if (depositMoney_ > Room(p)) {
        depositMoney_ = Room(p);
        if (messageManager)
            messageManager->ShowMessage(
                "희망 예금 금액이 예금 제한금액보다 높아 " + Grouped(depositMoney_, "#,##0") + "$으로 수정되었습니다.",
                1.5f);
        ShowField(depositMoney_);
    }
    const std::uint64_t inHand = MyAsset::instance ? MyAsset::instance->MoneyLow() : 0;
    if (depositMoney_ > inHand) {
        depositMoney_ = inHand;
        ShowField(depositMoney_);
    }
    SetText(depositing_text, "입금할 금액: " + Grouped(depositMoney_, "#,##0") + "$");
}

void BankManager::PressKey_Addmoney(int nKey) {
    if (nKey == 13) {
        const int p = targetAccount_ ? static_cast<int>(*targetAccount_) : -1;
        if (p < 0 || p >= kProducts) return;
        depositMoney_ = MyAsset::instance ? MyAsset::instance->MoneyLow() : 0;
        if (depositMoney_ > Room(p)) depositMoney_ = Room(p);
        SetText(depositing_text, "입금할 금액: " + Grouped(depositMoney_, "#,##0") + "$");
        ShowField(depositMoney_);
    } else if (nKey == 10) {
        const bool paid = Cal_Merchandise();
        Show(Deposit_Menu, false);
        if (paid) {
            PrintDepositMessage();
            SoundBoard::Purchase();
        }
        ResetDeposit();
        Texts();
        if (DataManager::instance) DataManager::instance->SaveData();
    } else if (nKey == 11) {
        Show(Deposit_Menu, false);
        ResetDeposit();
    }
}

bool BankManager::Cal_Merchandise() {
    const int p = targetAccount_ ? static_cast<int>(*targetAccount_) : -1;
    return p >= 0 && p < kProducts && Cal_deposit(p);
}

bool BankManager::Cal_deposit(int product) {
    // Checked again here: the amount was capped when typed, but nothing may pass the limit.
    if (!IsRegistered(product)) return false;
    if (depositMoney_ > Room(product)) depositMoney_ = Room(product);
    auto* calc = AssetMoneyCalculator::instance;
    if (!calc || !calc->ArithmeticOperation(depositMoney_, 0, false)) {
        RefuseDeposit();
        return false;
    }
    SavedMoney(product, SavedMoney(product) + depositMoney_);
    return true;
}

void BankManager::PrintDepositMessage() {
    std::string low, high;
    PlayManager::ArrangeUnit(depositMoney_, 0, low, high, true);
    if (messageManager)
        messageManager->ShowMessage("<color=orange>" + high + low + "$</color>가 정상적으로 입금 되었습니다.", 3);
}

void BankManager::ResetDeposit() {
    targetAccount_.reset();
    depositMoney_ = 0;
    ClearDepositDialog();
}

// ---- taking out ----------------------------------------------------------------------------

void BankManager::PayOut(std::uint64_t amount) {
    // Split into the two parts so no amount is refused as too large a low addend.
    if (auto* calc = AssetMoneyCalculator::instance)
        calc->ArithmeticOperation(amount % MoneyUnitTranslator::criteria, amount / MoneyUnitTranslator::criteria, true);
}

bool BankManager::Cal_Merchandise_withdraw() {
    // The product the dialog was opened for (the one its product line names).
    const int p = withdrawProduct_;
    withdrawProduct_ = -1;
    // Only an open account pays: a second press after the account closed pays nothing.
    if (p < 0 || !IsRegistered(p)) return false;
    // What the account holds now: it may have matured, or grown, since the dialog opened.
    withdrawMoney_ = Payout(p);
    PayOut(withdrawMoney_);
    SavedMoney(p, 0);
    AddedMoney(p, 0);
    ContractTime(p, 0);
    IsRegistered(p, false);
    return true;
}

void BankManager::PressKey_withdraw(int nKey) {
    if (nKey == 0) {
        const bool paid = Cal_Merchandise_withdraw();
        Show(Withdraw_Menu, false);
        if (paid) PrintWithdrawMessage();
        withdrawMoney_ = 0;
        Texts();
        if (DataManager::instance) DataManager::instance->SaveData();
    } else if (nKey == 1) {
        // Cancelled: a later confirm (through its handler, with the dialog gone) takes nothing out.
        withdrawProduct_ = -1;
        Show(Withdraw_Menu, false);
    }
}

void BankManager::PrintWithdrawMessage() {
    SoundBoard::Purchase();
    if (messageManager)
        messageManager->ShowMessage("<color=green>" + Units(withdrawMoney_) + "$</color>가 정상적으로 출금 되었습니다.",
                                    3);
}

std::uint64_t BankManager::QuickWithdraw(int i) {
    if (i < 0 || i >= kProducts || !IsRegistered(i)) return 0;
    const std::uint64_t bonus = bank::Truncate(static_cast<float>(AddedMoney(i)) * 1.1f);
    const std::uint64_t amount = bank::AddCapped(SavedMoney(i), bonus, UINT64_MAX);
    PayOut(amount);
    SavedMoney(i, 0);
    AddedMoney(i, 0);
    ContractTime(i, 0);
    IsRegistered(i, false);
    return amount;
}

// ---- the second-by-second loop -------------------------------------------------------------

engine::Routine BankManager::CalTimer() {
    while (true) {
        co_await engine::WaitForSeconds{1};
        CalculateMoney();
        CountDownContracts();
        Texts(true);
    }
}

void BankManager::CalculateMoney() {
    for (int i = 0; i < kProducts; ++i) {
        if (ContractTime(i) <= 0) continue;
        const float step = rate[static_cast<size_t>(i)] * static_cast<float>(SavedMoney(i));
        AddedMoney(i, bank::AddCapped(AddedMoney(i), bank::Truncate(step), MaxMoney));
    }
}

std::vector<engine::Text*>& BankManager::ProductTexts(int product) {
    return product == 0 ? A_text : product == 1 ? B_text : C_text;
}

void BankManager::Texts(bool onlyIfChanged) {
    std::array<std::uint64_t, 4 * kProducts> inputs{};
    for (int i = 0; i < kProducts; ++i) {
        inputs[4 * static_cast<size_t>(i)] = SavedMoney(i);
        inputs[4 * static_cast<size_t>(i) + 1] = AddedMoney(i);
        inputs[4 * static_cast<size_t>(i) + 2] = static_cast<std::uint64_t>(ContractTime(i));
        inputs[4 * static_cast<size_t>(i) + 3] = IsRegistered(i);
    }
    // Each second's refresh has nothing to write while no account moves.
    if (!shown_.Changed(inputs) && onlyIfChanged) return;
    for (int i = 0; i < kProducts; ++i) {
        auto& texts = ProductTexts(i);
        const std::uint64_t saved = SavedMoney(i), added = AddedMoney(i);
        const std::uint64_t total = bank::AddCapped(saved, added, UINT64_MAX);
        SetText(Entry(texts, 0), total == 0 ? "총 잔액: 0$" : "총 잔액: " + Grouped(total, "#,###") + "$");
        SetText(Entry(texts, 1), added == 0 ? "이윤: 0$" : "이윤: " + Grouped(added, "#,###") + "$");
        SetText(Entry(texts, 2), bank::MinutesSeconds(ContractTime(i)));

        // The at-a-glance lines.
        const int contract = kContractTimes[static_cast<size_t>(i)];
        const int left = ContractTime(i);
        std::string summary, payout;
        float progress = 0;
        if (!IsRegistered(i)) {
            summary = NoAccountSummary(kJoinHint[i]);
            payout = kNoAccountPayout;
        } else if (left > 0) {
            summary = "예금 " + Units(saved) + "$ · 만기까지 " + WaitText::Of(left);
            payout = "지금 출금하면 " + Units(saved) + "$ (이윤 " + Units(added) + "$ 사라짐)";
            progress = 100.0f * static_cast<float>(contract - left) / static_cast<float>(contract);
        } else {
            summary = "<color=#229C8A>만기</color> · 출금 가능 " + Units(Payout(i)) + "$";
            payout = "지금 출금하면 " + Units(Payout(i)) + "$ (이윤 1.1배 " + Units(Bonus(i)) + "$ 포함)";
            progress = 100;
        }
        ShowGlance(i, summary, payout, progress);
    }
    // An open taking-out dialog follows the account, as its press does.
    if (Withdraw_Menu && Withdraw_Menu->activeSelf()) WithdrawTexts();
}

// ---- scene references and handlers --------------------------------------------------------

void BankManager::Register(engine::Registry& reg, int index) {
    const std::string c = "BankManager";
    RegisterDesk(reg, c, index);
    METRO_FIELD_LIST(reg, c, index, A_text);
    METRO_FIELD_LIST(reg, c, index, B_text);
    METRO_FIELD_LIST(reg, c, index, C_text);
    METRO_FIELD(reg, c, index, bankUpdateDisplay);

    reg.AddHandler(c, index, "QuickWithdraw", 1,
                   [this](const std::vector<engine::Arg>& a) { QuickWithdraw(engine::Registry::Convert<int>(a[0])); });
}
