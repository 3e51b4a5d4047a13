#include "rent/AddRent_Controller.h"

#include <algorithm>
#include <string>

#include "economy/AmountText.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "rent/button_Rent.h"
#include "rent/condition_Rent_button.h"
#include "state/DataManager.h"
#include "ui/BuyMultiplier.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"

void AddRent_Controller::Register(engine::Registry& reg, int index) {
    const std::string c = "AddRent_Controller";
    METRO_FIELD(reg, c, index, AddRent_Menu);
    METRO_FIELD(reg, c, index, Num_text);
    METRO_FIELD(reg, c, index, numOfAdd_text);
    METRO_FIELD(reg, c, index, price);
    METRO_FIELD(reg, c, index, purchaseSound);
    METRO_METHOD(reg, c, index, PressKey);
    METRO_METHOD(reg, c, index, PressKey_Num);
    METRO_METHOD(reg, c, index, PressKey_CheckMenu);
}

int AddRent_Controller::NumOfRentSpace() const {
    RentData* r = rent ? rent->rentData() : nullptr;
    return r ? r->rentSpaceAmount : 0;
}

void AddRent_Controller::NumOfRentSpace(int value) {
    if (RentData* r = rent ? rent->rentData() : nullptr) r->rentSpaceAmount = value;
}

int AddRent_Controller::RentSpaceLimit() { return MyAsset::instance ? 2 * MyAsset::instance->NumOfStations() : 0; }

std::uint64_t AddRent_Controller::UnitPrice(int t) {
    if (t <= 30) return 100'000ULL;
    if (t <= 50) return 500'000ULL;
    if (t <= 100) return 1'000'000ULL;
    if (t <= 150) return 2'000'000ULL;
    if (t <= 200) return 8'000'000ULL;
    if (t <= 300) return 25'000'000ULL;
    if (t <= 399) return 60'000'000ULL;
    if (t <= 499) return 500'000'000ULL;
    if (t <= 599) return 5'000'000'000ULL;
    return 50'000'000'000ULL;
}

void AddRent_Controller::Start() {
    if (!buyImg && AddRent_Menu)
        if (auto* o = AddRent_Menu->Find("Window/Buy")) buyImg = o->GetComponent<engine::Image>();
    if (auto* m = BuyMultiplier::Of(BuyMultiplier::RentSpace))
        m->onChoose.push_back([this] {
            if (AddRent_Menu && AddRent_Menu->activeSelf()) PresetBatch();
        });
}

void AddRent_Controller::PressKey(int nKey) {
    if (nKey != 1) return;
    if (AddRent_Menu) AddRent_Menu->SetActive(true);
    if (Num_text)
        Num_text->text = "현재 공간: " + std::to_string(NumOfRentSpace()) + "개 (" +
                         std::to_string(RentSpaceLimit() - NumOfRentSpace()) + "개 추가 가능)";
    // ×1 opens on an empty batch as ever; ×10 and 최대 open on their batch.
    if (BuyMultiplier::Wanted(BuyMultiplier::RentSpace) > 1) PresetBatch();
}

void AddRent_Controller::PresetBatch() {
    const int room = RentSpaceLimit() - NumOfRentSpace();
    const int wanted = BuyMultiplier::Wanted(BuyMultiplier::RentSpace);
    int n = room > 0 ? 1 : 0;
    if (wanted > 1 && room > 0 && MyAsset::instance) {
        // Units one by one, each priced by the space it reaches, while the money covers them.
        const LargeVariable money = MyAsset::instance->Money();
        std::uint64_t sum = 0;
        int k = 0;
        while (k < std::min(wanted, room)) {
            const std::uint64_t next = sum + UnitPrice(NumOfRentSpace() + k + 1);
            if (money < LargeVariable(next, 0)) break;
            sum = next;
            ++k;
        }
        n = std::max(k, 1);
    }
    ClearBatch();
    standardValue = room;
    while (spaceExpandAmount < n) AddOne();
    WriteBatch();
}

void AddRent_Controller::CheckNum() { rentSpacePrice = UnitPrice(NumOfRentSpace() + spaceExpandAmount); }

void AddRent_Controller::AddOne() {
    ++spaceExpandAmount;
    CheckNum();
    totalPrice += rentSpacePrice;
}

void AddRent_Controller::PressKey_Num(int nKey) {
    standardValue = RentSpaceLimit() - NumOfRentSpace();
    const int room = standardValue;
    switch (nKey) {
        case 0:
            if (room > 0 && spaceExpandAmount < room) AddOne();
            break;
        case 1:
            if (room > 0 && spaceExpandAmount > 0) {
                --spaceExpandAmount;
                totalPrice -= rentSpacePrice;
                CheckNum();
            }
            break;
        case 2:
            if (room <= 0) return;
            while (spaceExpandAmount < room) AddOne();
            break;
        default: return;
    }
    WriteBatch();
}

void AddRent_Controller::WriteBatch() {
    if (spaceExpandAmount == 0) {
        if (price) price->text = "비용: 0$";
        if (numOfAdd_text) numOfAdd_text->text = "0개";
    } else {
        WritePrice();
        if (numOfAdd_text) numOfAdd_text->text = NumberFormat::Format("{0:#,###}", spaceExpandAmount) + "개";
    }
    // The buy button says what the press adds and what it costs in all.
    BuyMultiplier::SetButtonLabel(buyImg, spaceExpandAmount > 0
                                              ? "공간 +" + std::to_string(spaceExpandAmount) + "개\n" +
                                                    AmountText::Of(LargeVariable(totalPrice, 0), false) + "$"
                                              : std::string());
}

// The batch price in the game's units, and how much is missing while the money falls short.
void AddRent_Controller::WritePrice() {
    if (!price) return;
    auto amount = [](std::uint64_t v) {
        std::string low, high;
        PlayManager::ArrangeUnit(v, 0, low, high, false);
        return high + low;
    };
    std::string t = "비용: " + amount(totalPrice) + "$";
    const LargeVariable money = MyAsset::instance ? MyAsset::instance->Money() : LargeVariable::zero;
    if (money < LargeVariable(totalPrice, 0) && money.highUnit == 0)
        t += "  <color=#E35D4F>(" + amount(totalPrice - money.lowUnit) + "$ 부족)</color>";
    price->text = t;
}

void AddRent_Controller::ClearBatch() {
    spaceExpandAmount = 0;
    totalPrice = 0;
    if (numOfAdd_text) numOfAdd_text->text = "0개";
    if (price) price->text = "비용: 0$";
    BuyMultiplier::SetButtonLabel(buyImg, std::string());
}

void AddRent_Controller::PressKey_CheckMenu(int nKey) {
    if (nKey == 1) {
        // An empty batch buys nothing and the panel stays as it is; with no room left a toast
        // says why (the ×N switch leaves the batch empty only then).
        if (spaceExpandAmount <= 0) {
            if (RentSpaceLimit() - NumOfRentSpace() <= 0) {
                SoundBoard::Refusal();
                if (messageManager)
                    messageManager->ShowMessage("임대공간을 더 늘릴 수 없습니다.\n전철역을 늘리십시오.", 1);
            }
            engine::Debug::Log("rent: no rent space chosen; nothing bought");
            return;
        }
        auto* calc = AssetMoneyCalculator::instance;
        if (calc && calc->ArithmeticOperation(totalPrice, 0, false)) {
            NumOfRentSpace(NumOfRentSpace() + spaceExpandAmount);
            if (messageManager)
                messageManager->ShowMessage("임대공간 " + std::to_string(spaceExpandAmount) + "개를 추가하였습니다.",
                                            1);
            if (condition_Rent_Button) condition_Rent_Button->UpdateText();
            if (purchaseSound) purchaseSound->Play();
            SoundBoard::PulseButton();
        } else {
            // Refused: the dialog stays with the batch, its price line saying what is missing,
            // so the player can take fewer instead of starting over.
            SoundBoard::Refusal();
            if (messageManager) messageManager->ShowMessage("돈이 부족합니다.", 1);
            WritePrice();
            return;
        }
        ClearBatch();
        if (DataManager::instance) DataManager::instance->SaveAll();
        if (AddRent_Menu) AddRent_Menu->SetActive(false);
    } else if (nKey == 0) {
        if (AddRent_Menu) AddRent_Menu->SetActive(false);
        ClearBatch();
    }
}
