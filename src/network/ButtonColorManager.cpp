#include "network/ButtonColorManager.h"

#include "economy/MyAsset.h"
#include "economy/TouchMoneyManager.h"
#include "network/ExpandPurchase.h"
#include "network/LineCollection.h"
#include "network/PriceData.h"
#include "shell/PurchaseLook.h"
#include "shell/UpdateDisplay.h"
#include "platform/Registry.h"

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
    LargeVariable money = Money();
    if (priceData && priceData->IsLargeUnit()) return money.highUnit >= price;
    if (money.highUnit != 0) return true;
    return money.lowUnit >= price;
}

void ButtonColorManager::SetTrainColor() {
    if (!buyTrainImg || !lineCollection || !lineCollection->lineData || !priceData) return;
    const LineData& d = *lineCollection->lineData;
    bool can = Money() >= priceData->GetTrainPrice(d.numOfTrain) && d.numOfTrain < d.limitTrain &&
               TouchMoneyManager::CheckLimitValid(priceData->GetTrainPassenger(d.numOfTrain), 0);
    buyTrainImg->color = can ? lineColor : Color::Gray();
}

void ButtonColorManager::SetVehicleBaseColor() {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    const LineData& d = *lineCollection->lineData;
    bool open = lineCollection->isExpanded();
    if (vehicleBaseImg)
        vehicleBaseImg->color = open && IsEnoughMoney(priceData->GetVehicleBasePrice(d.numOfBase)) ? lineColor : Color::Gray();
    if (vehicleBaseExImg)
        vehicleBaseExImg->color =
            open && IsEnoughMoney(priceData->GetVehicleBaseExPrice(d.numOfBaseEx)) ? lineColor : Color::Gray();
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
        img->color = can ? Color::White() : Color::Gray();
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
        bool can = lineCollection->HasAllStations(section) &&
                   IsEnoughMoney(At(priceData->ConnectPrice(), static_cast<size_t>(section)));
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
        bool can = lineCollection->HasAllStations(section) &&
                   IsEnoughMoney(At(priceData->ScreenDoorPrice(), static_cast<size_t>(section)));
        img->color = can ? Color::White() : Color::Gray();
        PurchaseLook::Apply(img, can ? S::Affordable : S::Unaffordable);
    }
}

void ButtonColorManager::Register(engine::Registry& reg, int index) {
    reg.FieldSlot("ButtonColorManager", index, "buyTrainImg", buyTrainImg);
    reg.FieldSlot("ButtonColorManager", index, "vehicleBaseImg", vehicleBaseImg);
    reg.FieldSlot("ButtonColorManager", index, "vehicleBaseExImg", vehicleBaseExImg);
    reg.FieldSlot("ButtonColorManager", index, "buyTrainUpdateDisplay", buyTrainUpdateDisplay);
    reg.FieldSlot("ButtonColorManager", index, "vehicleBaseUpdateDiaplay", vehicleBaseUpdateDiaplay);
    reg.FieldSlot("ButtonColorManager", index, "expandUpdateDisplay", expandUpdateDisplay);
    reg.FieldSlot("ButtonColorManager", index, "connectionUpdateDisplay", connectionUpdateDisplay);
    reg.FieldSlot("ButtonColorManager", index, "screenDoorUpdateDisplay", screenDoorUpdateDisplay);
    reg.FieldList("ButtonColorManager", index, "expandImgs", expandImgs);
    reg.FieldList("ButtonColorManager", index, "connectImgs", connectImgs);
    reg.FieldList("ButtonColorManager", index, "screendoorImgs", screendoorImgs);
    reg.Method("ButtonColorManager", index, "SetTrainColor", this, &ButtonColorManager::SetTrainColor);
    reg.Method("ButtonColorManager", index, "SetVehicleBaseColor", this, &ButtonColorManager::SetVehicleBaseColor);
    reg.AddHandler("ButtonColorManager", index, "SetColorExpand", 0, [this](const std::vector<engine::Arg>&) { SetColorExpand(); });
}
