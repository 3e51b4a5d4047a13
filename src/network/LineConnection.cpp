#include "network/LineConnection.h"
#include "ui/SoundBoard.h"

#include "economy/AmountText.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "network/ButtonColorManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

namespace {
std::uint64_t At(const std::vector<std::uint64_t>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}
}  // namespace

void LineConnection::Start() {
    if (connectionUpdateDisplay) connectionUpdateDisplay->onEnable.push_back([this] { SetSectionPriceTexts(); });
}

int LineConnection::SectionCount() const { return priceData ? static_cast<int>(priceData->Sections().size()) : 0; }

void LineConnection::SetLineMenu(bool onOff) {
    if (lineMenu) lineMenu->SetActive(onOff);
}

void LineConnection::SetSectionPriceTexts() {
    if (!priceData) return;
    for (size_t i = 0; i < sectionPriceTexts.size(); ++i) {
        if (!sectionPriceTexts[i]) continue;
        LargeVariable price = priceData->TableAmount(At(priceData->ConnectPrice(), static_cast<int>(i)));
        sectionPriceTexts[i]->text = "가격: " + AmountText::Of(price, false) + "$";
    }
    const auto& sections = priceData->Sections();
    for (size_t i = 0; i < sectionGainTexts.size() && i < sections.size(); ++i) {
        if (!sectionGainTexts[i]) continue;
        LargeVariable income = priceData->ConnectIncomeAmount(At(priceData->ConnectTimeMoney(), static_cast<int>(i)));
        sectionGainTexts[i]->text = "구간 " + std::to_string(i + 1) + " · 역 " +
                                    std::to_string(sections[i].to - sections[i].from + 1) + "개 · 초당 +" +
                                    AmountText::Of(income, false) + "$";
    }
}

void LineConnection::SetHighlight(int section, bool on) {
    if (section >= 0 && static_cast<size_t>(section) < sectionImages.size() &&
        sectionImages[static_cast<size_t>(section)])
        sectionImages[static_cast<size_t>(section)]->SetActive(on);
}

void LineConnection::CheckHasAllStations() {
    if (lineCollection) lineCollection->CheckHasAllStations();
}

void LineConnection::OpenConnectionCheck(int s) {
    if (!priceData || !lineCollection || s < 0 || s >= SectionCount()) return;
    if (lineCollection->Connected(s)) {
        if (messageManager) messageManager->ShowMessage("이미 구매한 구간입니다.", 1);
        return;
    }
    SetHighlight(targetSection, false);
    targetSection = s;
    if (lineManager) lineManager->currentLine = lineCollection->line;
    LargeVariable price = priceData->TableAmount(At(priceData->ConnectPrice(), s));
    LargeVariable income = priceData->ConnectIncomeAmount(At(priceData->ConnectTimeMoney(), s));
    if (sectionGroup) sectionGroup->SetActive(true);
    SetHighlight(s, true);
    if (section_text) section_text->text = priceData->Sections()[static_cast<size_t>(s)].name;
    if (price_text) price_text->text = "비용: " + AmountText::Of(price, true) + "$";
    if (passenger_text) passenger_text->text = "시간형 수익 +" + AmountText::Of(income, true) + "$";
    if (checkMenu) checkMenu->SetActive(true);
}

void LineConnection::ConnectLine() {
    int s = targetSection;
    bool matches = priceData && lineCollection && s >= 0 && s < SectionCount() && section_text &&
                   section_text->text == priceData->Sections()[static_cast<size_t>(s)].name;
    if (matches) {
        CheckHasAllStations();
        if (!lineCollection->HasAllStations(s)) {
            if (messageManager) messageManager->ShowMessage("해당 구간에 속하는 모든 역을 구입하세요.", 1);
        } else if (lineCollection->Connected(s)) {
            // Another path already bought it (a dialog left open across a load): never pay twice.
            if (messageManager) messageManager->ShowMessage("이미 구매한 구간입니다.", 1);
        } else if (!lineCollection->lineData->connected ||
                   lineCollection->lineData->connected->size() <= static_cast<size_t>(s)) {
            // A record too short for the table cannot hold the purchase: refuse before paying.
            engine::Debug::Log("connection: line record has no connection entry " + std::to_string(s));
        } else {
            LargeVariable price = priceData->TableAmount(At(priceData->ConnectPrice(), s));
            if (!AssetMoneyCalculator::instance || !AssetMoneyCalculator::instance->ArithmeticOperation(price, false)) {
                if (PlayManager::instance) PlayManager::instance->LackOfMoney();
            } else {
                LineCollection::Set(lineCollection->lineData->connected, s, true);
                LargeVariable income = priceData->ConnectIncomeAmount(At(priceData->ConnectTimeMoney(), s));
                if (MyAsset::instance) MyAsset::instance->TimeEarningOperator(income.lowUnit, income.highUnit, true);
                if (CompanyReputationManager::instance) CompanyReputationManager::instance->RenewPassengerBase();
                if (buttonColorManager) buttonColorManager->SetColorConnection(s);
                if (DataManager::instance) DataManager::instance->SaveAll();
                if (purchaseSound) purchaseSound->PlayOneShot();
                SoundBoard::PulseButton();
            }
        }
    }
    SetHighlight(s, false);
    if (sectionGroup) sectionGroup->SetActive(false);
    if (checkMenu) checkMenu->SetActive(false);
}

void LineConnection::CloseCheck() {
    if (sectionGroup) sectionGroup->SetActive(false);
    SetHighlight(targetSection, false);
    if (checkMenu) checkMenu->SetActive(false);
}

void LineConnection::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "LineConnection", index, checkMenu);
    METRO_FIELD(reg, "LineConnection", index, sectionGroup);
    METRO_FIELD(reg, "LineConnection", index, section_text);
    METRO_FIELD(reg, "LineConnection", index, price_text);
    METRO_FIELD(reg, "LineConnection", index, passenger_text);
    METRO_FIELD(reg, "LineConnection", index, lineMenu);
    METRO_FIELD(reg, "LineConnection", index, connectionUpdateDisplay);
    METRO_FIELD(reg, "LineConnection", index, purchaseSound);
    METRO_FIELD_LIST(reg, "LineConnection", index, sectionImages);
    METRO_FIELD_LIST(reg, "LineConnection", index, sectionPriceTexts);
    METRO_FIELD_LIST(reg, "LineConnection", index, sectionGainTexts);
    METRO_METHOD(reg, "LineConnection", index, SetLineMenu);
    METRO_METHOD(reg, "LineConnection", index, OpenConnectionCheck);
    METRO_METHOD(reg, "LineConnection", index, ConnectLine);
    METRO_METHOD(reg, "LineConnection", index, CloseCheck);
    METRO_METHOD(reg, "LineConnection", index, CheckHasAllStations);
}
