#include "network/ButtonColorManager.h"

#include "economy/AmountText.h"
#include "economy/MyAsset.h"
#include "economy/TouchMoneyManager.h"
#include "network/ExpandPurchase.h"
#include "network/LineCollection.h"
#include "network/PriceData.h"
#include "platform/Registry.h"
#include "ui/PurchaseLook.h"
#include "ui/UpdateDisplay.h"

using engine::Color;

namespace {
template <class T>
T* At(const std::vector<T*>& v, size_t i) {
    return i < v.size() ? v[i] : nullptr;
}
template <class T>
std::uint64_t At(const std::vector<T>& v, size_t i) {
    return i < v.size() ? static_cast<std::uint64_t>(v[i]) : 0;
}
LargeVariable Money() { return MyAsset::instance ? MyAsset::instance->Money() : LargeVariable::zero; }
}  // namespace

void ButtonColorManager::Start() {
    if (buyTrainUpdateDisplay) buyTrainUpdateDisplay->onEnableUpdate.push_back([this] { SetTrainColor(); });
    if (vehicleBaseUpdateDiaplay) vehicleBaseUpdateDiaplay->onEnableUpdate.push_back([this] { SetVehicleBaseColor(); });
    if (expandUpdateDisplay) expandUpdateDisplay->onEnableUpdate.push_back([this] { SetColorExpand(); });
    if (connectionUpdateDisplay) connectionUpdateDisplay->onEnableUpdate.push_back([this] { SetColorConnection(); });
    if (screenDoorUpdateDisplay) screenDoorUpdateDisplay->onEnableUpdate.push_back([this] { SetColorScreenDoor(); });
}

bool ButtonColorManager::IsEnoughMoney(std::uint64_t price) const {
    // Whole amounts: a plain price of 10^16 or more is more than a high part of 1.
    if (!priceData) return Money() >= LargeVariable(price, 0);
    return Money() >= priceData->TableAmount(price);
}

void ButtonColorManager::SetTrainColor() {
    if (!buyTrainImg || !lineCollection || !lineCollection->lineData || !priceData) return;
    buyTrainImg->color = CanBuyTrain() ? lineColor : Color::Gray();
    if (!buyTrainReasonText) return;
    if (!trainHintKept_) {
        trainHint_ = buyTrainReasonText->text;
        trainHintKept_ = true;
    }
    const std::string why = TrainRefusal();
    buyTrainReasonText->text = why.empty() ? trainHint_ : "<color=#E35D4F>" + why + "</color>";
}

std::string ButtonColorManager::TrainRefusal() const {
    if (!lineCollection || !lineCollection->lineData || !priceData) return {};
    const LineData& d = *lineCollection->lineData;
    // A closed line needs its ticket before a base, and a base before its first train.
    if (!lineCollection->isExpanded() && d.limitTrain == 0) return "확장권을 먼저 사세요";
    if (d.numOfTrain >= d.limitTrain) return d.limitTrain == 0 ? "차량기지를 먼저 사세요" : "차량기지가 가득 찼어요";
    if (!TouchMoneyManager::CheckLimitValid(priceData->GetTrainPassenger(d.numOfTrain), 0))
        return "승객 한도 초과: 기관사 고용";
    const LargeVariable price = priceData->GetTrainPrice(d.numOfTrain);
    if (Money() < price) return AmountText::Of(price - Money(), false) + "$ 더 필요해요";
    return {};
}

std::optional<LargeVariable> ButtonColorManager::TrainNeed() const {
    if (!lineCollection || !lineCollection->lineData || !priceData) return std::nullopt;
    const LineData& d = *lineCollection->lineData;
    if (d.numOfTrain >= d.limitTrain ||
        !TouchMoneyManager::CheckLimitValid(priceData->GetTrainPassenger(d.numOfTrain), 0))
        return std::nullopt;
    return priceData->GetTrainPrice(d.numOfTrain);
}

std::optional<LargeVariable> ButtonColorManager::BaseNeed(bool expansion) const {
    if (!lineCollection || !lineCollection->lineData || !priceData || !lineCollection->isExpanded())
        return std::nullopt;
    const LineData& d = *lineCollection->lineData;
    return priceData->TableAmount(expansion ? priceData->GetVehicleBaseExPrice(d.numOfBaseEx)
                                            : priceData->GetVehicleBasePrice(d.numOfBase));
}

int ButtonColorManager::SectionCount() const { return priceData ? static_cast<int>(priceData->Sections().size()) : 0; }

std::optional<LargeVariable> ButtonColorManager::SectionNeed(int section) const {
    if (!lineCollection || !priceData || section < 0 || lineCollection->SectionExpanded(section)) return std::nullopt;
    if (lineCollection->expandPurchase && !lineCollection->expandPurchase->Qualified()) return std::nullopt;
    return priceData->TableAmount(At(priceData->ExpandPrice(), static_cast<size_t>(section)));
}

std::optional<LargeVariable> ButtonColorManager::ConnectNeed(int section) const {
    if (!lineCollection || !priceData || section < 0 || lineCollection->Connected(section) ||
        !lineCollection->HasAllStations(section))
        return std::nullopt;
    return priceData->TableAmount(At(priceData->ConnectPrice(), static_cast<size_t>(section)));
}

std::optional<LargeVariable> ButtonColorManager::InstallNeed(int section) const {
    if (!lineCollection || !priceData || section < 0 || lineCollection->Installed(section) ||
        !lineCollection->HasAllStations(section))
        return std::nullopt;
    return priceData->TableAmount(At(priceData->ScreenDoorPrice(), static_cast<size_t>(section)));
}

bool ButtonColorManager::CanBuyTrain() const {
    auto need = TrainNeed();
    return need && Money() >= *need;
}

bool ButtonColorManager::CanBuyBase(bool expansion) const {
    if (!lineCollection || !lineCollection->lineData || !priceData || !lineCollection->isExpanded()) return false;
    const LineData& d = *lineCollection->lineData;
    return IsEnoughMoney(expansion ? priceData->GetVehicleBaseExPrice(d.numOfBaseEx)
                                   : priceData->GetVehicleBasePrice(d.numOfBase));
}

bool ButtonColorManager::CanConnect(int section) const {
    return ConnectNeed(section) && IsEnoughMoney(At(priceData->ConnectPrice(), static_cast<size_t>(section)));
}

bool ButtonColorManager::CanInstall(int section) const {
    return InstallNeed(section) && IsEnoughMoney(At(priceData->ScreenDoorPrice(), static_cast<size_t>(section)));
}

void ButtonColorManager::SetVehicleBaseColor() {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    if (vehicleBaseImg) vehicleBaseImg->color = CanBuyBase(false) ? lineColor : Color::Gray();
    if (vehicleBaseExImg) vehicleBaseExImg->color = CanBuyBase(true) ? lineColor : Color::Gray();
}

void ButtonColorManager::SetColorExpand() {
    if (lineCollection && lineCollection->expandPurchase) lineCollection->expandPurchase->SetQualification();
    for (size_t s = 0; s < expandImgs.size(); ++s) SetColorExpand(static_cast<int>(s));
}

void ButtonColorManager::SetColorExpand(int section) {
    engine::Image* img = section >= 0 ? At(expandImgs, static_cast<size_t>(section)) : nullptr;
    if (!img || !lineCollection || !priceData) return;
    using S = PurchaseLook::State;
    if (lineCollection->SectionExpanded(section)) {
        img->color = lineColor;
        PurchaseLook::Apply(img, S::Owned);
    } else {
        bool can = IsEnoughMoney(At(priceData->ExpandPrice(), static_cast<size_t>(section)));
        img->color = can ? Color::White() : Color::Gray();  // the ticket's own gate is its overlay
        PurchaseLook::Apply(img, can ? S::Affordable : S::Unaffordable);
    }
}

void ButtonColorManager::SetColorConnection() {
    for (size_t s = 0; s < connectImgs.size(); ++s) SetColorConnection(static_cast<int>(s));
}

void ButtonColorManager::SetColorConnection(int section) {
    engine::Image* img = section >= 0 ? At(connectImgs, static_cast<size_t>(section)) : nullptr;
    if (!img || !lineCollection || !priceData) return;
    if (!lineCollection->HasAllStations(section)) lineCollection->CheckHasAllStations();
    using S = PurchaseLook::State;
    if (lineCollection->Connected(section)) {
        img->color = lineColor;
        PurchaseLook::Apply(img, S::Owned);
    } else {
        bool can = CanConnect(section);
        img->color = can ? Color::White() : Color::Gray();
        PurchaseLook::Apply(img, can ? S::Affordable : S::Unaffordable);
    }
}

void ButtonColorManager::SetColorScreenDoor() {
    for (size_t s = 0; s < screendoorImgs.size(); ++s) SetColorScreenDoor(static_cast<int>(s));
}

void ButtonColorManager::SetColorScreenDoor(int section) {
    engine::Image* img = section >= 0 ? At(screendoorImgs, static_cast<size_t>(section)) : nullptr;
    if (!img || !lineCollection || !priceData) return;
    if (!lineCollection->HasAllStations(section)) lineCollection->CheckHasAllStations();
    using S = PurchaseLook::State;
    if (lineCollection->Installed(section)) {
        img->color = lineColor;
        PurchaseLook::Apply(img, S::Owned);
    } else {
        bool can = CanInstall(section);
        img->color = can ? Color::White() : Color::Gray();
        PurchaseLook::Apply(img, can ? S::Affordable : S::Unaffordable);
    }
}

void ButtonColorManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "ButtonColorManager", index, buyTrainImg);
    METRO_FIELD(reg, "ButtonColorManager", index, buyTrainReasonText);
    METRO_FIELD(reg, "ButtonColorManager", index, vehicleBaseImg);
    METRO_FIELD(reg, "ButtonColorManager", index, vehicleBaseExImg);
    METRO_FIELD(reg, "ButtonColorManager", index, buyTrainUpdateDisplay);
    METRO_FIELD(reg, "ButtonColorManager", index, vehicleBaseUpdateDiaplay);
    METRO_FIELD(reg, "ButtonColorManager", index, expandUpdateDisplay);
    METRO_FIELD(reg, "ButtonColorManager", index, connectionUpdateDisplay);
    METRO_FIELD(reg, "ButtonColorManager", index, screenDoorUpdateDisplay);
    METRO_FIELD_LIST(reg, "ButtonColorManager", index, expandImgs);
    METRO_FIELD_LIST(reg, "ButtonColorManager", index, connectImgs);
    METRO_FIELD_LIST(reg, "ButtonColorManager", index, screendoorImgs);
    METRO_METHOD(reg, "ButtonColorManager", index, SetTrainColor);
    METRO_METHOD(reg, "ButtonColorManager", index, SetVehicleBaseColor);
    reg.AddHandler("ButtonColorManager", index, "SetColorExpand", 0,
                   [this](const std::vector<engine::Arg>&) { SetColorExpand(); });
}
