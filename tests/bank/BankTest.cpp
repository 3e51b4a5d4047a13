#include "bank/BankManager.h"
#include "bank/BankSettings.h"
#include "bank/BankSpecialManager.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "platform/FileSystem.h"
#include "state/DataManager.h"
#include "support/GameFixture.h"

namespace {

class Bank : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Find();
    }
    void Find() {
        bank = Manager<BankManager>("BankManager");
        special = Manager<BankSpecialManager>("BankSpecialManager");
        ASSERT_TRUE(bank && special);
    }
    void Restart() {
        Boot();
        Find();
    }
    void SetMoney(std::uint64_t low, std::uint64_t high = 0) { MyAsset::instance->Money(LargeVariable(low, high)); }
    LargeVariable Money() { return MyAsset::instance->Money(); }
    int Count(const std::string& prefix) {
        int n = 0;
        for (auto& t : traces) n += t.rfind(prefix, 0) == 0;
        return n;
    }
    void Type(engine::InputField* f, const std::string& text) {
        ASSERT_TRUE(f);
        f->text = text;
    }
    // Joins normal product p and pays in `amount`.
    void JoinAndPay(int p, std::uint64_t amount) {
        bank->PressKey_Register(p);
        bank->PressKey_Register(4);
        ASSERT_TRUE(bank->IsRegistered(p));
        Type(bank->deposit_inputField, std::to_string(amount));
        bank->DepositMoneyInput();
        bank->PressKey_Addmoney(10);
    }
    void JoinAndPaySpecial(int p, std::uint64_t amount) {
        special->PressKey_Register(p);
        special->PressKey_Register(4);
        ASSERT_TRUE(special->IsRegistered(p));
        Type(special->deposit_inputField, std::to_string(amount));
        special->DepositMoneyInput();
        special->PressKey_Addmoney(10);
    }

    BankManager* bank = nullptr;
    BankSpecialManager* special = nullptr;
};

TEST_F(Bank, ProductAToMaturityPaysTheDepositAndATenthMoreInterest) {
    SetMoney(100'000'000);
    JoinAndPay(0, 100'000'000);
    EXPECT_EQ(LastToast(), "<color=orange>1억$</color>가 정상적으로 입금 되었습니다.");
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(bank->ContractTime(0), 600);
    Wait(600.05);
    EXPECT_EQ(bank->ContractTime(0), 0);
    EXPECT_EQ(bank->AddedMoney(0), 60'000'000u);  // 60 % of the deposit
    EXPECT_EQ(bank->A_text[0]->text, "총 잔액: 160,000,000$");
    EXPECT_EQ(bank->A_text[1]->text, "이윤: 60,000,000$");
    EXPECT_EQ(bank->A_text[2]->text, "0분0초");
    bank->PressKey_checkAccount(1);
    EXPECT_EQ(bank->withdraw_text->text, "출금 할 금액:166,000,000$");
    EXPECT_EQ(bank->result_text->text, "이윤: 66,000,000$");
    EXPECT_NE(bank->payout_text[0]->text.find("1억6600만$"), std::string::npos) << bank->payout_text[0]->text;
    bank->PressKey_withdraw(0);
    EXPECT_EQ(Money().Compare(LargeVariable(166'000'000, 0)), 0);
    EXPECT_FALSE(bank->IsRegistered(0));
    EXPECT_EQ(LastToast(), "<color=green>1억6600만$</color>가 정상적으로 출금 되었습니다.");
    // A second press of the closed dialog pays nothing more.
    bank->PressKey_withdraw(0);
    EXPECT_EQ(Money().Compare(LargeVariable(166'000'000, 0)), 0);
}

TEST_F(Bank, TakingOutOneSecondEarlyPaysTheDepositAlone) {
    SetMoney(100'000'000);
    JoinAndPay(0, 100'000'000);
    Wait(599.05);
    EXPECT_EQ(bank->ContractTime(0), 1);
    EXPECT_EQ(bank->A_text[2]->text, "0분1초");
    bank->PressKey_checkAccount(1);
    EXPECT_EQ(bank->withdraw_text->text, "출금 할 금액: 100,000,000$");
    EXPECT_EQ(bank->result_text->text, "사라지는 이윤: 59,900,000$");
    bank->PressKey_withdraw(0);
    EXPECT_EQ(Money().Compare(LargeVariable(100'000'000, 0)), 0);
    EXPECT_EQ(bank->AddedMoney(0), 0u);
    EXPECT_FALSE(bank->IsRegistered(0));
}

TEST_F(Bank, ACancelledTakingOutLeavesTheAccountToALaterConfirm) {
    SetMoney(100'000'000);
    JoinAndPay(0, 100'000'000);
    SetMoney(0, 100);
    JoinAndPaySpecial(0, 1);
    ASSERT_TRUE(special->IsRegistered(0));
    const LargeVariable before = Money();
    bank->PressKey_checkAccount(1);
    bank->PressKey_withdraw(1);
    bank->PressKey_withdraw(0);
    special->PressKey_checkAccount(1);
    special->PressKey_withdraw(1);
    special->PressKey_withdraw(0);
    EXPECT_TRUE(bank->IsRegistered(0));
    EXPECT_TRUE(special->IsRegistered(0));
    EXPECT_EQ(Money().Compare(before), 0);
}

TEST_F(Bank, JoiningNeedsTheMinimumInHand) {
    struct Case {
        std::uint64_t low, high;
        int product;
        bool joins;
        const char* toast;
    };
    const Case cases[] = {
        {99'999, 0, 0, false, "보유 금액이 10만$ 이상이여야 가입할 수 있습니다."},
        {100'000, 0, 0, true, "가입이 완료 되었습니다."},
        {99'999'999, 0, 1, false, "보유 금액이 1억$ 이상이여야 가입할 수 있습니다."},
        {99'999'999'999, 0, 2, false, "보유 금액이 1000억$ 이상이여야 가입할 수 있습니다."},
        {0, 1, 2, true, "가입이 완료 되었습니다."},
    };
    for (const auto& c : cases) {
        SetMoney(c.low, c.high);
        bank->PressKey_Register(c.product);
        EXPECT_EQ(bank->contractTime_text->text, c.product == 2   ? "계약기간: 30분"
                                                 : c.product == 1 ? "계약기간: 20분"
                                                                  : "계약기간: 10분");
        bank->PressKey_Register(4);
        EXPECT_EQ(bank->IsRegistered(c.product), c.joins) << c.low;
        EXPECT_EQ(Toasts().empty() ? "" : c.joins ? Toasts()[Toasts().size() - 1] : LastToast(), c.toast);
        EXPECT_EQ(Money().Compare(LargeVariable(c.low, c.high)), 0) << "joining costs nothing";
        EXPECT_EQ(bank->Deposit_Menu->activeSelf(), c.joins);
        bank->PressKey_Addmoney(11);
    }
    // With a high part every product opens; joining twice is refused.
    SetMoney(0, 1);
    bank->PressKey_Register(1);
    bank->PressKey_Register(4);
    EXPECT_TRUE(bank->IsRegistered(1));
    bank->PressKey_Addmoney(11);
    bank->PressKey_Register(1);
    EXPECT_EQ(LastToast(), "이미 가입된 상품입니다.");
}

TEST_F(Bank, ASecondPaymentAddsWithoutRestartingTheContract) {
    SetMoney(50'000'000);
    JoinAndPay(0, 10'000'000);
    Wait(100.05);
    EXPECT_EQ(bank->ContractTime(0), 500);
    Type(bank->deposit_inputField, "5000000");
    bank->PressKey_checkAccount(0);
    Type(bank->deposit_inputField, "5000000");
    bank->DepositMoneyInput();
    bank->PressKey_Addmoney(10);
    EXPECT_EQ(bank->SavedMoney(0), 15'000'000u);
    EXPECT_EQ(bank->ContractTime(0), 500);
    EXPECT_EQ(Money().Compare(LargeVariable(35'000'000, 0)), 0);
}

TEST_F(Bank, TypedAmountsAreCappedByTheLimitThenByTheMoney) {
    SetMoney(150'000'000);
    JoinAndPay(0, 30'000'000);
    bank->PressKey_checkAccount(0);
    // Above the limit: capped at the room left, with a toast; the money covers it.
    Type(bank->deposit_inputField, "90000000");
    bank->DepositMoneyInput();
    EXPECT_EQ(bank->depositMoney(), 70'000'000u);
    EXPECT_EQ(LastToast(), "희망 예금 금액이 예금 제한금액보다 높아 70,000,000$으로 수정되었습니다.");
    EXPECT_EQ(bank->deposit_inputField->text, "70000000");
    EXPECT_EQ(bank->depositing_text->text, "입금할 금액: 70,000,000$");
    // Above the money in hand too: the money caps it, silently.
    SetMoney(20'000'000);
    const size_t toasts = Toasts().size();
    Type(bank->deposit_inputField, "90000000");
    bank->DepositMoneyInput();
    EXPECT_EQ(bank->depositMoney(), 20'000'000u);
    EXPECT_EQ(Toasts().size(), toasts + 1) << "only the limit toast";
    // With a high part, only the low part may be paid in.
    SetMoney(5'000, 3);
    bank->PressKey_Addmoney(13);
    EXPECT_EQ(bank->depositMoney(), 5'000u);
    // The largest number and past-the-largest: no wrap past the limit, no change.
    Type(bank->deposit_inputField, "18446744073709551615");
    SetMoney(0, 9);
    bank->DepositMoneyInput();
    EXPECT_EQ(bank->depositMoney(), 0u);
    SetMoney(150'000'000);
    Type(bank->deposit_inputField, "18446744073709551615");
    bank->DepositMoneyInput();
    EXPECT_EQ(bank->depositMoney(), 70'000'000u);
    for (const char* bad : {"", "abc", "-5", "1e3", "12,000", "18446744073709551616", "3 4"}) {
        Type(bank->deposit_inputField, bad);
        bank->DepositMoneyInput();
        EXPECT_EQ(bank->depositMoney(), 70'000'000u) << bad;
    }
    bank->PressKey_Addmoney(10);
    EXPECT_EQ(bank->SavedMoney(0), 100'000'000u);
    // Paying more than the money in hand is refused whole.
    bank->PressKey_checkAccount(0);
    EXPECT_EQ(bank->depositMoney(), 0u);
}

TEST_F(Bank, RefusedPaymentChangesNothing) {
    SetMoney(1'000'000);
    JoinAndPay(0, 1'000'000);
    bank->PressKey_checkAccount(0);
    SetMoney(2'000);
    Type(bank->deposit_inputField, "1000");
    bank->DepositMoneyInput();
    SetMoney(500);
    bank->PressKey_Addmoney(10);
    EXPECT_EQ(
        LastToast(),
        "입금액이 보유금액 보다 커 입금이 진행되지 않았습니다.\n모든 금액을 입금하고 싶으시면 '전체' 버튼을 이용해 주시길 바랍니다.");
    EXPECT_EQ(bank->SavedMoney(0), 1'000'000u);
    EXPECT_EQ(Money().Compare(LargeVariable(500, 0)), 0);
    bank->PressKey_checkAccount(3);
    EXPECT_EQ(LastToast(), "해당 상품 가입을 먼저 해주세요.");
}

TEST_F(Bank, MaturityPopupComesOncePerStartAndTheContractPausesWhileClosed) {
    SetMoney(1'000'000);
    JoinAndPay(0, 1'000'000);
    Wait(100.05);
    DataManager::instance->SaveData();
    startTicks += 3600LL * 10'000'000LL;  // an hour away
    Restart();
    EXPECT_EQ(bank->ContractTime(0), 500) << "the contract does not run while the game is closed";
    Wait(520);
    EXPECT_EQ(Count("popup: 상품 A가 만기 되어 출금이 가능합니다."), 1);
    DataManager::instance->SaveData();
    Restart();
    Wait(5);
    EXPECT_EQ(Count("popup: 상품 A가 만기 되어 출금이 가능합니다."), 2);
}

TEST_F(Bank, QuickWithdrawPaysEverythingAtOnce) {
    SetMoney(1'000'000);
    JoinAndPay(0, 1'000'000);
    Wait(10.05);
    EXPECT_EQ(bank->QuickWithdraw(0), 1'000'000u + static_cast<std::uint64_t>(10'000.0f * 1.1f));
    EXPECT_FALSE(bank->IsRegistered(0));
    EXPECT_EQ(bank->QuickWithdraw(0), 0u);
    EXPECT_EQ(bank->QuickWithdraw(7), 0u);

    SetMoney(0, 10);
    JoinAndPaySpecial(0, 10);
    Wait(special->Timer() + 0.05);  // up to the next credit
    std::uint64_t low = 1, high = 2;
    EXPECT_EQ(special->QuickWithdraw(1, low, high), 0u);
    EXPECT_EQ(low, 1u);
    EXPECT_EQ(high, 2u);
    special->QuickWithdraw(0, low, high);
    // 6 % of 10경, a tenth more, multiplied in double precision.
    const auto expected = static_cast<std::uint64_t>(6'000'000'000'000'000.0 * 1.1);
    EXPECT_EQ(low, expected);
    EXPECT_EQ(high, 10u);
    EXPECT_EQ(Money().Compare(LargeVariable(expected, 10)), 0);
}

// The taking-out dialog pays what the account holds at the press, and shows it while open:
// a contract that matures with the dialog up pays its bonus, a payment made meanwhile is paid
// back, and the special bonus keeps the tenth of a 경 ("이윤 1.1배 포함").
TEST_F(Bank, TakingOutPaysTheAccountAsItStandsAtThePress) {
    SetMoney(100'000'000);
    JoinAndPay(0, 100'000'000);
    Wait(598.05);
    bank->PressKey_checkAccount(1);
    EXPECT_EQ(bank->withdraw_text->text, "출금 할 금액: 100,000,000$");
    Wait(3);  // matures with the dialog open
    EXPECT_EQ(bank->withdraw_text->text, "출금 할 금액:166,000,000$");
    EXPECT_EQ(bank->result_text->text, "이윤: 66,000,000$");
    bank->PressKey_withdraw(0);
    EXPECT_EQ(Money().Compare(LargeVariable(166'000'000, 0)), 0);
    EXPECT_EQ(LastToast(), "<color=green>1억6600만$</color>가 정상적으로 출금 되었습니다.");

    SetMoney(80'000'000);
    JoinAndPay(0, 50'000'000);
    bank->PressKey_checkAccount(1);
    bank->PressKey_checkAccount(0);  // pays in more while the taking-out dialog is up
    Type(bank->deposit_inputField, "30000000");
    bank->DepositMoneyInput();
    bank->PressKey_Addmoney(10);
    EXPECT_EQ(bank->withdraw_text->text, "출금 할 금액: 80,000,000$");
    bank->PressKey_withdraw(0);
    EXPECT_EQ(Money().Compare(LargeVariable(80'000'000, 0)), 0);

    // 7경 in 스페셜S for its 20 minutes: 20 credits of 3.6 % make 5경400조 of interest, and
    // 1.1 times that is 5경5440조 (not 5경440조 with the half 경 dropped).
    SetMoney(0, 107);
    JoinAndPaySpecial(1, 7);
    Wait(1199.05);
    special->PressKey_checkAccount(3);
    EXPECT_EQ(special->withdraw_text->text, "출금 할 금액:7경$");
    Wait(2);
    EXPECT_EQ(special->AddedMoneyHigh(1), 5u);
    EXPECT_EQ(special->AddedMoneyLow(1), 400'000'000'000'000u);
    EXPECT_EQ(special->withdraw_text->text, "출금 할 금액:12경5440조$");
    EXPECT_EQ(special->result_text->text, "이윤: 5경5440조$");
    EXPECT_NE(special->payout_text[1]->text.find("12경5440조$"), std::string::npos) << special->payout_text[1]->text;
    const LargeVariable before = Money();  // less the inspections' fines of 20 minutes
    special->PressKey_withdraw(0);
    LargeVariable paid = Money();
    ASSERT_TRUE(MoneyUnitTranslator::Subtract(before.lowUnit, before.highUnit, paid.lowUnit, paid.highUnit));
    EXPECT_EQ(paid.Compare(LargeVariable(5'440'000'000'000'000, 12)), 0) << paid.lowUnit << " " << paid.highUnit;
    EXPECT_FALSE(special->IsRegistered(1));
}

// Nothing paid in, no interest: the amounts read 0, not a bare "$".
TEST_F(Bank, EmptyAmountsReadZero) {
    SetMoney(100'000);
    JoinAndPay(0, 0);
    EXPECT_EQ(LastToast(), "<color=orange>0$</color>가 정상적으로 입금 되었습니다.");
    bank->PressKey_checkAccount(1);
    EXPECT_EQ(bank->withdraw_text->text, "출금 할 금액: 0$");
    EXPECT_EQ(bank->result_text->text, "사라지는 이윤: 0$");
    bank->PressKey_withdraw(1);
    Wait(600.05);
    bank->PressKey_checkAccount(1);
    EXPECT_EQ(bank->withdraw_text->text, "출금 할 금액:0$");
    EXPECT_EQ(bank->result_text->text, "이윤: 0$");
    bank->PressKey_withdraw(0);
    EXPECT_EQ(LastToast(), "<color=green>0$</color>가 정상적으로 출금 되었습니다.");

    SetMoney(0, 1);
    JoinAndPaySpecial(0, 0);
    EXPECT_EQ(LastToast(), "<color=orange>0$</color>가 정상적으로 입금 되었습니다.");
    special->PressKey_checkAccount(1);
    EXPECT_EQ(special->withdraw_text->text, "출금 할 금액:0$");
    EXPECT_EQ(special->result_text->text, "사라지는 이윤: 0$");
    special->PressKey_withdraw(0);
    EXPECT_EQ(LastToast(), "<color=green>0$</color>가 정상적으로 출금 되었습니다.");
}

TEST_F(Bank, SpecialJoiningLooksAtTheHighPart) {
    SetMoney(9'999'999'999'999'999, 9'999);
    special->PressKey_Register(2);
    EXPECT_EQ(special->register_merchandise_text->text, "상품: 스페셜S+");
    EXPECT_EQ(special->contractTime_text->text, "계약기간: 30분");
    EXPECT_EQ(special->benefit_text->text, "이율: 분당 3.0%");
    special->PressKey_Register(4);
    EXPECT_FALSE(special->IsRegistered(2));
    EXPECT_EQ(LastToast(), "보유 금액이 1해$ 이상이여야 가입할 수 있습니다.");
    SetMoney(0, 10'000);
    special->PressKey_Register(2);
    special->PressKey_Register(4);
    EXPECT_TRUE(special->IsRegistered(2));
    EXPECT_EQ(special->ContractTime(2), 1800);
}

TEST_F(Bank, SpecialAmountsAreTypedInGyeong) {
    SetMoney(0, 200);
    special->PressKey_Register(0);
    special->PressKey_Register(4);
    Type(special->deposit_inputField, "150");
    special->DepositMoneyInput();
    EXPECT_EQ(LastToast(), "희망 예금 금액이 예금 제한금액보다 높아 100경$으로 수정되었습니다.");
    EXPECT_EQ(special->depositing_text->text, "입금할 금액: 100경$");
    SetMoney(0, 40);
    Type(special->deposit_inputField, "150");
    special->DepositMoneyInput();
    EXPECT_EQ(BankSpecialManager::depositMoney, 40u);
    EXPECT_EQ(special->depositing_text->text, "입금할 금액: 40경$");
    EXPECT_EQ(special->deposit_inputField->text, "40");
    special->PressKey_Addmoney(10);
    EXPECT_EQ(LastToast(), "<color=orange>40경$</color>가 정상적으로 입금 되었습니다.");
    EXPECT_EQ(special->SavedMoneyHigh(0), 40u);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(BankSpecialManager::DepositText(12'345), "1해2345경");
    EXPECT_EQ(BankSpecialManager::DepositText(9'999), "9999경");
    special->ArrangeUnit(500'000'000, 0);
    EXPECT_EQ(special->Money1(), "5억0000만");
    special->ArrangeUnit(500'000'000'000'000, 12'345);
    EXPECT_EQ(special->Money1(), "500조");
    EXPECT_EQ(special->Money2(), "1해2345경");
    special->ArrangeUnit(0, 0);
    EXPECT_EQ(special->Money2(), "경");
}

TEST_F(Bank, SpecialInterestIsCreditedOnceAMinute) {
    special->rate[0] = 1.0f;
    special->standardContractTimes[0] = 1800;
    SetMoney(0, 5);
    JoinAndPaySpecial(0, 5);
    Wait(1.05);
    EXPECT_EQ(special->AddedMoneyLow(0), 500'000'000'000'000u);  // 1 % of 5경
    EXPECT_EQ(special->Timer(), 60);
    EXPECT_EQ(special->SA_text[1]->text, "이윤: 500조$");
    EXPECT_EQ(special->timeleft_text->text, "남은 이자 입금 시간: 60초");
    Wait(59);
    EXPECT_EQ(special->AddedMoneyLow(0), 500'000'000'000'000u) << "no credit between the minutes";
    Wait(60 * 18);
    EXPECT_EQ(special->AddedMoneyHigh(0), 0u);
    EXPECT_EQ(special->SA_text[1]->text.find("경"), std::string::npos) << special->SA_text[1]->text;
    Wait(60);  // the 20th credit carries into the high part
    EXPECT_EQ(special->AddedMoneyHigh(0), 1u);
    EXPECT_EQ(special->AddedMoneyLow(0), 0u);
    EXPECT_EQ(special->SA_text[1]->text, "이윤: 1경$");
    EXPECT_EQ(special->SA_text[0]->text, "총 잔액: 6경$");
}

TEST_F(Bank, DamagedSavedDepositsAreRepairedOnceAtLoad) {
    SetMoney(0);
    auto& d = *bank->bankData;
    (*d.isRegisteredNormal)[0] = true;
    (*d.savedMoneyNormal)[0] = 300'000'000;  // limit 1억
    (*d.contractTimesNormal)[0] = 90'000;    // far past a 10-minute contract
    (*d.savedMoneyNormal)[1] = 77;           // no account of B
    d.isRegisteredSpecial = MakeArray<bool>(1);
    d.timer = 5'000;
    DataManager::instance->SaveData();
    for (int start = 0; start < 2; ++start) {
        // Loading the same file twice repairs it the same way: the excess is returned once.
        Restart();
        EXPECT_EQ(bank->SavedMoney(0), 100'000'000u);
        EXPECT_EQ(bank->ContractTime(0), 600);
        EXPECT_EQ(bank->SavedMoney(1), 0u);
        EXPECT_EQ(Money().Compare(LargeVariable(200'000'000, 0)), 0);
        EXPECT_EQ(bank->bankData->isRegisteredSpecial->size(), 3u);
        EXPECT_LE(special->Timer(), 60);
    }
    EXPECT_EQ(Count("log: bank: product A: saved deposit is above the limit"), 2);
    EXPECT_EQ(Count("log: bank: product B has no account"), 2);
    EXPECT_EQ(Count("log: bank: saved interest timer 5000 s"), 2);
}

TEST(BankSettingsData, ShippedFileIsValidAndBadValuesKeepTheDefaults) {
    std::vector<std::string> errors;
    const BankSettings s = BankSettings::Load(std::string(METRO_SOURCE_DATA_DIR) + "/bank.json", &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.standardContractTimes, (std::array<int, 3>{600, 1200, 1800}));
    EXPECT_FLOAT_EQ(s.specialRate[0], 6.0f);

    errors.clear();
    const BankSettings bad = BankSettings::Parse(
        R"({"rate": {"value": [0.001, -1, 0.0005]}, "standardContractTimes": [600, 1200],
            "specialLimitDeposit": {"value": ["a", 1, 2]}, "specialRate": [1.5, 2.5, 3.5]})",
        &errors);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_FLOAT_EQ(bad.rate[1], 0.0006f);
    EXPECT_EQ(bad.standardContractTimes[2], 1800);
    EXPECT_EQ(bad.specialLimitDeposit[0], 100u);
    EXPECT_FLOAT_EQ(bad.specialRate[1], 2.5f);
    errors.clear();
    BankSettings::Parse("[1, 2]", &errors);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
