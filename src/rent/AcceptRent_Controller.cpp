#include "rent/AcceptRent_Controller.h"

#include <algorithm>
#include <limits>

#include "economy/AssetMoneyCalculator.h"
#include "economy/IncomeReport.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "rent/StoreType.h"
#include "rent/button_Rent.h"
#include "rent/condition_Rent_button.h"
#include "state/DataManager.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"

const std::array<const char*, AcceptRent_Controller::kStores> AcceptRent_Controller::kStoreNames = {
    "레이저", "불낸여우", "착한고양이", "비트박스", "CS25개", "ICU", "작은톱"};
const std::array<const char*, AcceptRent_Controller::kStores> AcceptRent_Controller::kStoreTypes = {
    "화장품", "악세서리", "악세서리", "악세서리", "편의점", "편의점", "편의점"};

const std::array<const char*, AcceptRent_Controller::kStores> AcceptRent_Controller::kStoreSprites = {
    "rent/shop_lazer.svg", "rent/shop_fox.svg", "rent/shop_cat.svg",    "rent/shop_box.svg",
    "rent/shop_cs25.svg",  "rent/shop_icu.svg", "rent/shop_minitop.svg"};

int AcceptRent_Controller::StoreOf(const std::string& name) {
    for (size_t k = 0; k < kStores; ++k)
        if (name == kStoreNames[k]) return static_cast<int>(k);
    return -1;
}

namespace {
// An amount in the game's units (만, 억 ...).
std::string Amount(std::uint64_t v) {
    std::string low, high;
    PlayManager::ArrangeUnit(v, 0, low, high, false);
    return high + low;
}
}  // namespace

void AcceptRent_Controller::Register(engine::Registry& reg, int index) {
    const std::string c = "AcceptRent_Controller";
    METRO_FIELD_LIST(reg, c, index, nameTexts);
    METRO_FIELD_LIST(reg, c, index, typeTexts);
    METRO_FIELD_LIST(reg, c, index, timeMoneyTexts);
    METRO_FIELD_LIST(reg, c, index, emptyObjs);
    METRO_FIELD_LIST(reg, c, index, acceptButtons);
    METRO_FIELD_LIST(reg, c, index, storeImages);
    METRO_FIELD(reg, c, index, Check_Image);
    METRO_FIELD(reg, c, index, CheckAccept_Menu);
    METRO_FIELD(reg, c, index, Check_Name);
    METRO_FIELD(reg, c, index, Check_Type);
    METRO_FIELD(reg, c, index, Check_Price);
    METRO_FIELD(reg, c, index, Check_TM);
    METRO_FIELD(reg, c, index, spaceHintText);
    METRO_FIELD(reg, c, index, cooltime_text);
    METRO_FIELD(reg, c, index, quickRentButton);
    METRO_METHOD(reg, c, index, SetWaitingList);
    METRO_METHOD(reg, c, index, CheckEmptyImage);
    METRO_METHOD(reg, c, index, QuickRent);
    METRO_METHOD(reg, c, index, OpenAcceptCheck);
    METRO_METHOD(reg, c, index, PressKey_Check);
}

RentData* AcceptRent_Controller::Data() const { return rent ? rent->rentData() : nullptr; }

int AcceptRent_Controller::CheckEmpty() const { return Data() ? Data()->checkEmpty : 0; }
void AcceptRent_Controller::CheckEmpty(int value) {
    if (Data()) Data()->checkEmpty = value;
}
int AcceptRent_Controller::NumofAccepted() const { return Data() ? Data()->totalAccepted : 0; }
int AcceptRent_Controller::QuickRentCoolTimefast() const { return Data() ? Data()->quickRentCoolTime : kCoolTime; }
void AcceptRent_Controller::QuickRentCoolTimefast(int value) {
    if (Data()) Data()->quickRentCoolTime = value;
}

std::string AcceptRent_Controller::SlotName(int slot) const {
    RentData* r = Data();
    if (!r || !r->waitingRentNames || slot < 0 || static_cast<size_t>(slot) >= r->waitingRentNames->size()) return {};
    return (*r->waitingRentNames)[static_cast<size_t>(slot)].value_or("");
}

std::string AcceptRent_Controller::SlotType(int slot) const {
    RentData* r = Data();
    if (!r || !r->waitingRentTypes || slot < 0 || static_cast<size_t>(slot) >= r->waitingRentTypes->size()) return {};
    return (*r->waitingRentTypes)[static_cast<size_t>(slot)].value_or("");
}

std::uint64_t AcceptRent_Controller::SlotTimeMoney(int slot) const {
    RentData* r = Data();
    if (!r || !r->waitingRentTimeMoney || slot < 0 || static_cast<size_t>(slot) >= r->waitingRentTimeMoney->size())
        return 0;
    return (*r->waitingRentTimeMoney)[static_cast<size_t>(slot)];
}

int AcceptRent_Controller::Rented(int kind) const {
    RentData* r = Data();
    if (!r || !r->numOfRented || kind < 0 || static_cast<size_t>(kind) >= r->numOfRented->size()) return 0;
    return (*r->numOfRented)[static_cast<size_t>(kind)];
}

void AcceptRent_Controller::RepairRecord() {
    RentData* r = Data();
    if (!r) return;
    auto log = [](const std::string& what) { StateRepairs::Note("rent: saved " + what); };
    auto fit = [&](auto& a, size_t n, const char* name) {
        if (a && a->size() == n) return;
        log(std::string(name) + " has " + (a ? std::to_string(a->size()) : "no") + " entries; keeping " +
            std::to_string(n));
        if (!a) a.emplace();
        a->resize(n);
    };
    fit(r->waitingRentNames, kSlots, "waitingRentNames");
    fit(r->waitingRentTypes, kSlots, "waitingRentTypes");
    fit(r->waitingRentTimeMoney, kSlots, "waitingRentTimeMoney");
    fit(r->numOfRented, kStores, "numOfRented");
    // Waiting applications fill the list from slot 0 and checkEmpty counts them; a damaged list
    // closes its gaps and keeps its order.
    std::vector<size_t> filled;
    for (size_t i = 0; i < kSlots; ++i)
        if ((*r->waitingRentNames)[i].value_or("") != "") filled.push_back(i);
    bool gap = false;
    for (size_t k = 0; k < filled.size(); ++k) gap = gap || filled[k] != k;
    if (gap) {
        log("waiting list has gaps; closing them");
        for (size_t k = 0; k < kSlots; ++k) {
            const bool has = k < filled.size();
            const size_t from = has ? filled[k] : 0;
            (*r->waitingRentNames)[k] = has ? (*r->waitingRentNames)[from] : NullableString("");
            (*r->waitingRentTypes)[k] = has ? (*r->waitingRentTypes)[from] : NullableString("");
            (*r->waitingRentTimeMoney)[k] = has ? (*r->waitingRentTimeMoney)[from] : 0;
        }
    }
    if (r->checkEmpty != static_cast<int>(filled.size())) {
        log("checkEmpty " + std::to_string(r->checkEmpty) + " does not match " + std::to_string(filled.size()) +
            " waiting applications; using " + std::to_string(filled.size()));
        r->checkEmpty = static_cast<int>(filled.size());
    }
    if (r->quickRentCoolTime > kCoolTime || r->quickRentCoolTime < 0) {
        const int v = std::clamp(r->quickRentCoolTime, 0, kCoolTime);
        log("quick-rent cool-down " + std::to_string(r->quickRentCoolTime) + " s is outside 0.." +
            std::to_string(kCoolTime) + "; using " + std::to_string(v));
        r->quickRentCoolTime = v;
    }
    auto notNegative = [&](int32_t& v, const char* name) {
        if (v >= 0) return;
        log(std::string(name) + " " + std::to_string(v) + " is negative; using 0");
        v = 0;
    };
    notNegative(r->totalAccepted, "totalAccepted");
    notNegative(r->rentSpaceAmount, "rentSpaceAmount");
    for (auto& v : *r->numOfRented) notNegative(v, "numOfRented entry");
}

void AcceptRent_Controller::Start() {
    RepairRecord();
    price_Store = price_Store_std;
    StartCoroutine(WaitRentCall(engine::Random::Range(kArrivalMin, kArrivalMax)));
    if (QuickRentCoolTimefast() < kCoolTime) {
        SetQuickRentButton(true);
        StartCoroutine(CoolTimeTimer());
    }
}

engine::Routine AcceptRent_Controller::WaitRentCall(float waitTime) {
    while (true) {
        co_await engine::WaitForSeconds{waitTime};
        if (CheckEmpty() <= kSlots - 1) {
            RequestRent();
            WriteOnButton();
            if (messageManager) messageManager->ShowMessage("새로운 입점 신청이 들어왔습니다.", 1);
            CheckEmptyImage();
        }
        waitTime = engine::Random::Range(kArrivalMin, kArrivalMax);
    }
}

void AcceptRent_Controller::Cal_Price() {
    for (int k = 0; k < kStores; ++k) {
        const size_t i = static_cast<size_t>(k);
        price_Store[i] = price_Store_std[i] + static_cast<std::uint64_t>(Rented(k)) * addPrice[i];
    }
}

void AcceptRent_Controller::RequestRent() {
    percentage = engine::Random::Range(1, 101);
    Cal_Price();
    StoreType kind = percentage <= 7    ? StoreType::Lazer
                     : percentage <= 18 ? StoreType::Fox
                     : percentage <= 29 ? StoreType::Cat
                     : percentage <= 40 ? StoreType::box
                     : percentage <= 60 ? StoreType::Cs25
                     : percentage <= 80 ? StoreType::Icu
                                        : StoreType::Minitop;
    const size_t k = static_cast<size_t>(kind);
    newStoreName = kStoreNames[k];
    type = kStoreTypes[k];
    newStoreTimeMoney = price_Store[k] * price_percentage;
}

void AcceptRent_Controller::WriteOnButton() {
    RentData* r = Data();
    const int slot = CheckEmpty();
    if (!r || slot < 0 || slot >= kSlots) return;
    const size_t i = static_cast<size_t>(slot);
    (*r->waitingRentNames)[i] = newStoreName;
    (*r->waitingRentTypes)[i] = type;
    (*r->waitingRentTimeMoney)[i] = newStoreTimeMoney;
    SetWaitingListText(slot);
    CheckEmpty(slot + 1);
}

void AcceptRent_Controller::SetWaitingListText(int index) {
    const size_t i = static_cast<size_t>(index);
    auto set = [i](std::vector<engine::Text*>& texts, const std::string& value) {
        if (i < texts.size() && texts[i]) texts[i]->text = value;
    };
    const std::string name = SlotName(index);
    if (i < storeImages.size() && storeImages[i]) {
        const int kind = StoreOf(name);
        storeImages[i]->sprite = kind >= 0 ? kStoreSprites[static_cast<size_t>(kind)] : "rent/shop_empty.svg";
    }
    if (name.empty()) {
        set(nameTexts, "");
        set(timeMoneyTexts, "");
        set(typeTexts, "");
        return;
    }
    RentData* r = Data();
    const std::string kind = r && r->waitingRentTypes ? (*r->waitingRentTypes)[i].value_or("") : "";
    set(nameTexts, "가게이름: " + name);
    set(timeMoneyTexts, "초당 + " + Amount(SlotTimeMoney(index)) + "$");
    set(typeTexts, "가게종류: " + kind);
}

void AcceptRent_Controller::CheckEmptyImage() {
    for (size_t i = 0; i < acceptButtons.size(); ++i) {
        const bool empty = i >= nameTexts.size() || !nameTexts[i] || nameTexts[i]->text.empty();
        if (i < emptyObjs.size() && emptyObjs[i]) emptyObjs[i]->SetActive(empty);
        if (acceptButtons[i]) acceptButtons[i]->enabled = !empty;
    }
}

void AcceptRent_Controller::SetWaitingList() {
    for (size_t i = 0; i < nameTexts.size() && i < static_cast<size_t>(kSlots); ++i)
        SetWaitingListText(static_cast<int>(i));
    CheckEmptyImage();
    RefreshSpaceHint();
}

void AcceptRent_Controller::RefreshSpaceHint() {
    if (!spaceHintText) return;
    const RentData* r = Data();
    if (!r) return;
    const int free = r->rentSpaceAmount - r->totalAccepted;
    spaceHintText->text =
        free > 0
            ? "신청서를 열어 중계 비용을 내고 받아들이면 초당 수익이 늘어납니다. 빈 임대공간: " + std::to_string(free) +
                  "개"
            : "<color=#E35D4F>빈 임대공간이 없어 받을 수 없습니다. 임대 메뉴의 임대공간 버튼에서 먼저 공간을 사세요.</color>";
}

void AcceptRent_Controller::QuickRent() {
    // A second cool-down loop would run the counter down twice as fast.
    if (quickRentCoolDown) {
        engine::Debug::Log("rent: quick rent pressed while it cools down; ignored");
        return;
    }
    if (messageManager) messageManager->ShowMessage("입점 신청을 받았습니다.", 1.5f);
    autoFillIndex = 0;
    CheckEmpty(0);
    SetQuickRentButton(true);
    StartCoroutine(AddRent_Auto());
    StartCoroutine(CoolTimeTimer());
}

engine::Routine AcceptRent_Controller::AddRent_Auto() {
    do {
        co_await engine::WaitForSeconds{0.1f};
        RequestRent();
        WriteOnButton();
        CheckEmptyImage();
        ++autoFillIndex;
    } while (autoFillIndex <= kSlots - 1);
}

engine::Routine AcceptRent_Controller::CoolTimeTimer() {
    do {
        co_await engine::WaitForSeconds{1};
        if (QuickRentCoolTimefast() <= 0) {
            QuickRentCoolTimefast(kCoolTime);
            SetQuickRentButton(false);
        } else {
            QuickRentCoolTimefast(QuickRentCoolTimefast() - 1);
        }
        if (cooltime_text) cooltime_text->text = std::to_string(QuickRentCoolTimefast()) + "초";
    } while (quickRentCoolDown);
}

void AcceptRent_Controller::SetQuickRentButton(bool isCoolDown) {
    quickRentCoolDown = isCoolDown;
    if (!quickRentButton) return;
    quickRentButton->enabled = !isCoolDown;
    if (auto* img = quickRentButton->gameObject->GetComponent<engine::Image>())
        img->color = isCoolDown ? Gray : engine::Color::White();
}

void AcceptRent_Controller::OpenAcceptCheck(int index) {
    // A slot outside the list, or one with no application, has nothing to open.
    if (index < 0 || index >= kSlots || SlotName(index).empty()) {
        engine::Debug::Log("rent: no application in slot " + std::to_string(index));
        return;
    }
    Cal_Price();
    if (CheckAccept_Menu) CheckAccept_Menu->SetActive(true);
    turn = index;
    AfterClick(index);
}

void AcceptRent_Controller::AfterClick(int index) {
    const std::uint64_t income = SlotTimeMoney(index);
    price = income > std::numeric_limits<std::uint64_t>::max() / costMultiple
                ? std::numeric_limits<std::uint64_t>::max()
                : costMultiple * income;
    // The slot's texts are written anew first, so the dialog shows the record even when the
    // list was not opened since the last start.
    SetWaitingListText(index);
    const size_t i = static_cast<size_t>(index);
    auto copy = [i](engine::Text* to, const std::vector<engine::Text*>& from) {
        if (to) to->text = i < from.size() && from[i] ? from[i]->text : std::string();
    };
    copy(Check_Name, nameTexts);
    copy(Check_TM, timeMoneyTexts);
    copy(Check_Type, typeTexts);
    if (Check_Price) Check_Price->text = "중계 비용: " + Amount(price) + "$";
    check_timemoney = income;
    checkName_ = SlotName(index);
    checkType_ = SlotType(index);
    if (Check_Image) {
        const int kind = StoreOf(SlotName(index));
        Check_Image->sprite = kind >= 0 ? kStoreSprites[static_cast<size_t>(kind)] : "rent/shop_empty.svg";
    }
}

bool AcceptRent_Controller::ShownOfferWaits() const {
    return !checkName_.empty() && SlotName(turn) == checkName_ && SlotType(turn) == checkType_ &&
           SlotTimeMoney(turn) == check_timemoney;
}

void AcceptRent_Controller::PressKey_Check(int nKey) {
    if (nKey < 1 || nKey > 3) return;
    // The dialog's buttons act only on the application it shows.
    if (CheckAccept_Menu && !CheckAccept_Menu->activeInHierarchy()) {
        engine::Debug::Log("rent: the application dialog is closed; key " + std::to_string(nKey) + " ignored");
        return;
    }
    if (CheckAccept_Menu) CheckAccept_Menu->SetActive(false);
    if (nKey != 3 && !ShownOfferWaits()) {
        // A quick rent may have replaced it while the dialog was open.
        engine::Debug::Log("rent: the application of slot " + std::to_string(turn) +
                           " changed while its dialog was open");
        return;
    }
    if (nKey == 1) {
        AfterAccept();
    } else if (nKey == 2) {
        PushTexts();
        // The freed slot shows its empty picture at once, not only at the next arrival.
        CheckEmptyImage();
    }
}

void AcceptRent_Controller::AfterAccept() {
    RentData* r = Data();
    if (!r) return;
    if (r->totalAccepted >= r->rentSpaceAmount) {
        SoundBoard::Refusal();
        if (messageManager) messageManager->ShowMessage("임대시설이 부족하여 보류처리가 되었습니다.", 1);
        return;
    }
    auto* calc = AssetMoneyCalculator::instance;
    if (!calc || !calc->ArithmeticOperation(price, 0, false)) {
        SoundBoard::Refusal();
        if (messageManager) messageManager->ShowMessage("돈이 부족하여 보류처리가 되었습니다.", 1);
        return;
    }
    if (MyAsset::instance && MyAsset::instance->TimeEarningOperator(check_timemoney, 0, true))
        IncomeReport::RentIncome({check_timemoney, 0});
    r->totalAccepted += 1;
    SoundBoard::Purchase();
    CheckStore();
    PushTexts();
    CheckEmptyImage();
    if (DataManager::instance) DataManager::instance->SaveAll();
    if (condition_Rent_Button) condition_Rent_Button->UpdateText();
    RefreshSpaceHint();
}

void AcceptRent_Controller::CheckStore() {
    RentData* r = Data();
    if (!r) return;
    const std::string shown = Check_Name ? Check_Name->text : "가게이름: " + SlotName(turn);
    for (size_t k = 0; k < kStores; ++k)
        if (shown == std::string("가게이름: ") + kStoreNames[k]) {
            (*r->numOfRented)[k] += 1;
            return;
        }
}

void AcceptRent_Controller::PushTexts() {
    RentData* r = Data();
    // An empty slot has nothing to remove; going on would count one application too few.
    if (!r || turn < 0 || turn >= kSlots || SlotName(turn).empty()) return;
    auto& names = *r->waitingRentNames;
    auto& types = *r->waitingRentTypes;
    auto& money = *r->waitingRentTimeMoney;
    for (int i = turn; i < kSlots - 1; ++i) {
        const size_t k = static_cast<size_t>(i);
        names[k] = names[k + 1];
        types[k] = types[k + 1];
        money[k] = money[k + 1];
        SetWaitingListText(i);
    }
    names[kSlots - 1] = "";
    types[kSlots - 1] = "";
    money[kSlots - 1] = 0;
    SetWaitingListText(kSlots - 1);
    CheckEmpty(std::max(0, CheckEmpty() - 1));
}
