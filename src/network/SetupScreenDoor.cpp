#include "network/SetupScreenDoor.h"
#include "ui/SoundBoard.h"

#include <string>

#include "economy/AmountText.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "network/ButtonColorManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

namespace {
std::uint64_t At(const std::vector<std::uint64_t>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}
std::int32_t Points(const PriceData& p, int i) {
    const auto& v = p.ScreenDoorReputation();
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}
}  // namespace

void SetupScreenDoor::Start() {
    if (screenDoorUpdateDisplay) screenDoorUpdateDisplay->onEnable.push_back([this] { SetSectionPriceTexts(); });
}

int SetupScreenDoor::SectionCount() const { return priceData ? static_cast<int>(priceData->Sections().size()) : 0; }

void SetupScreenDoor::SetLineMenu(bool onOff) {
    if (lineMenu) lineMenu->SetActive(onOff);
}

void SetupScreenDoor::SetSectionPriceTexts() {
    if (!priceData) return;
    for (size_t i = 0; i < sectionPriceTexts.size(); ++i) {
        if (!sectionPriceTexts[i]) continue;
        LargeVariable price = priceData->TableAmount(At(priceData->ScreenDoorPrice(), static_cast<int>(i)));
        sectionPriceTexts[i]->text = "가격: " + AmountText::Of(price, true) + "$";
    }
}

void SetupScreenDoor::SetHighlight(int section, bool on) {
    if (section >= 0 && static_cast<size_t>(section) < sectionImgs.size() && sectionImgs[static_cast<size_t>(section)])
        sectionImgs[static_cast<size_t>(section)]->SetActive(on);
}

void SetupScreenDoor::OpenCheck(int s) {
    if (!priceData || !lineCollection || s < 0 || s >= SectionCount()) return;
    if (lineCollection->Installed(s)) {
        if (messageManager) messageManager->ShowMessage("이미 설치한 구간입니다.", 1);
        return;
    }
    SetHighlight(targetSection, false);
    if (lineManager) lineManager->currentLine = lineCollection->line;
    targetSection = s;
    if (sectionGroup) sectionGroup->SetActive(true);
    SetHighlight(s, true);
    if (CheckMenu) CheckMenu->SetActive(true);
    if (sectionText) sectionText->text = priceData->Sections()[static_cast<size_t>(s)].name;
    LargeVariable price = priceData->TableAmount(At(priceData->ScreenDoorPrice(), s));
    if (priceText) priceText->text = "비용 : " + AmountText::Of(price, true) + "$";
    if (pointText) pointText->text = "고객 만족도 + " + NumberFormat::Format("{0:#,##0}", Points(*priceData, s)) + "P";
}

void SetupScreenDoor::ScreenDoorPurchase() {
    int s = targetSection;
    if (priceData && lineCollection && lineCollection->lineData && s >= 0 && s < SectionCount()) {
        lineCollection->CheckHasAllStations();
        auto& installed = lineCollection->lineData->installed;
        if (!lineCollection->HasAllStations(s)) {
            if (messageManager) messageManager->ShowMessage("해당 구간에 속하는 모든 역을 구입하세요.", 1);
        } else if (lineCollection->Installed(s)) {
            // A confirm reaching an already fitted section (stale dialog): never pay twice.
            if (messageManager) messageManager->ShowMessage("이미 설치한 구간입니다.", 1);
        } else if (!installed || installed->size() <= static_cast<size_t>(s)) {
            engine::Debug::Log("screen doors: line record has no entry for section " + std::to_string(s));
        } else if (!AssetMoneyCalculator::instance ||
                   !AssetMoneyCalculator::instance->ArithmeticOperation(
                       priceData->TableAmount(At(priceData->ScreenDoorPrice(), s)), false)) {
            if (messageManager) messageManager->ShowMessage("돈이 부족합니다.", 1);
        } else {
            LineCollection::Set(installed, s, true);
            CompanyReputationManager* rep =
                company_Reputation_Controller ? company_Reputation_Controller : CompanyReputationManager::instance;
            if (rep) rep->ReputationValue(rep->ReputationValue() + Points(*priceData, s));
            if (buttonColorManager) buttonColorManager->SetColorScreenDoor();
            if (rep) {
                rep->RenewReputation();
                rep->RenewPassengerBase();
            }
            if (DataManager::instance) DataManager::instance->SaveAll();
            if (purchaseSound) purchaseSound->PlayOneShot();
            SoundBoard::PulseButton();
            if (lineCollection->line == Line::Line4 && lineCollection->GetScreendoorAmount() == 1 && screenDoorLook)
                screenDoorLook();
        }
    }
    CloseScreenDoor();
}

void SetupScreenDoor::CloseScreenDoor() {
    if (CheckMenu) CheckMenu->SetActive(false);
    SetHighlight(targetSection, false);
    if (sectionGroup) sectionGroup->SetActive(false);
}

void SetupScreenDoor::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "SetupScreenDoor", index, CheckMenu);
    METRO_FIELD(reg, "SetupScreenDoor", index, sectionGroup);
    METRO_FIELD(reg, "SetupScreenDoor", index, sectionText);
    METRO_FIELD(reg, "SetupScreenDoor", index, priceText);
    METRO_FIELD(reg, "SetupScreenDoor", index, pointText);
    METRO_FIELD(reg, "SetupScreenDoor", index, lineMenu);
    METRO_FIELD(reg, "SetupScreenDoor", index, screenDoorUpdateDisplay);
    METRO_FIELD(reg, "SetupScreenDoor", index, purchaseSound);
    METRO_FIELD_LIST(reg, "SetupScreenDoor", index, sectionImgs);
    METRO_FIELD_LIST(reg, "SetupScreenDoor", index, sectionPriceTexts);
    METRO_METHOD(reg, "SetupScreenDoor", index, SetLineMenu);
    METRO_METHOD(reg, "SetupScreenDoor", index, OpenCheck);
    METRO_METHOD(reg, "SetupScreenDoor", index, ScreenDoorPurchase);
    METRO_METHOD(reg, "SetupScreenDoor", index, CloseScreenDoor);
}
