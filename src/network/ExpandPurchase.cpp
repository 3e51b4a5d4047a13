#include "network/ExpandPurchase.h"
#include "ui/SoundBoard.h"

#include <string>

#include "economy/AmountText.h"
#include "economy/AssetMoneyCalculator.h"
#include "network/ButtonColorManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

void ExpandPurchase::Start() {
    if (expandUpdateDisplay) {
        expandUpdateDisplay->onEnable.push_back([this] { SetSectionPriceTexts(); });
        // The buttons' availability is right from the moment the panel shows, not 0.1 s later.
        expandUpdateDisplay->onEnable.push_back([this] { SetQualification(); });
    }
    SetQualification();
}

void ExpandPurchase::Show(const std::vector<engine::GameObject*>& v, int i, bool on) {
    if (i >= 0 && static_cast<size_t>(i) < v.size() && v[static_cast<size_t>(i)])
        v[static_cast<size_t>(i)]->SetActive(on);
}

void ExpandPurchase::SetLineMenu(bool onOff) {
    if (lineMenu) lineMenu->SetActive(onOff);
}

void ExpandPurchase::SetSectionPriceTexts() {
    if (!priceData) return;
    const auto& prices = priceData->ExpandPrice();
    for (size_t s = 0; s < sectionPriceTexts.size() && s < prices.size(); ++s)
        if (sectionPriceTexts[s])
            sectionPriceTexts[s]->text = "가격: " + AmountText::Of(priceData->TableAmount(prices[s]), false) + "$";
}

void ExpandPurchase::OpenSection(int section) {
    if (!lineCollection) return;
    if (lineCollection->SectionExpanded(section)) {
        if (messageManager) messageManager->ShowMessage("이미 구매하셨습니다.", 1);
        return;
    }
    if (targetSection != -1) Show(sectionImgs, targetSection, false);
    if (lineManager) lineManager->currentLine = lineCollection->line;
    targetSection = section;
    if (sectionGroup) sectionGroup->SetActive(true);
    Show(sectionImgs, section, true);
}

void ExpandPurchase::CheckConfirm(bool accept) {
    if (accept) BuyExpand();
    if (sectionGroup) sectionGroup->SetActive(false);
    Show(sectionImgs, targetSection, false);
    targetSection = -1;
}

void ExpandPurchase::BuyExpand() {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    const auto& sections = priceData->Sections();
    const auto& prices = priceData->ExpandPrice();
    if (targetSection < 0 || static_cast<size_t>(targetSection) >= sections.size() ||
        static_cast<size_t>(targetSection) >= prices.size())
        return;
    // Already open (a second confirm): nothing to sell.
    if (lineCollection->SectionExpanded(targetSection)) return;
    const auto& record = lineCollection->lineData->sectionExpanded;
    if (!record || record->size() <= static_cast<size_t>(targetSection)) {
        // A record that cannot hold the ticket is refused before paying.
        engine::Debug::Log("expansion ticket: line record has no entry for section " + std::to_string(targetSection));
        return;
    }
    const LargeVariable price = priceData->TableAmount(prices[static_cast<size_t>(targetSection)]);
    auto* calc = AssetMoneyCalculator::instance;
    if (!calc || !calc->ArithmeticOperation(price.lowUnit, price.highUnit, false)) {
        if (messageManager) messageManager->ShowMessage("돈이 부족합니다.", 1);
        return;
    }
    const bool firstOfLine = !lineCollection->isExpanded();
    if (firstOfLine && (!backupRecommend || backupRecommend()) && messageManager)
        messageManager->OpenCommonCheckMenu(
            "클라우드 백업하러 가시겠습니까?",
            "신규 노선의 확장권을 구입하셨습니다.\n혹시 모를 상황을 대비하여 클라우드 백업을 권장합니다.",
            engine::Color{0, 1, 1, 1}, [this] { OpenCloud(); });
    auto& opened = lineCollection->lineData->sectionExpanded;
    if (lineCollection->line == Line::Line2) {
        if (messageManager) messageManager->ShowMessage("2호선 전체 확장권을 구입하였습니다.", 1);
        if (opened)
            for (size_t s = 0; s < opened->size(); ++s) (*opened)[s] = true;
    } else {
        if (messageManager)
            messageManager->ShowMessage(
                sections[static_cast<size_t>(targetSection)].name + " 노선 확장권을 구입하였습니다.", 1);
        LineCollection::Set(opened, targetSection, true);
    }
    if (buttonColorManager) buttonColorManager->SetColorExpand(targetSection);
    if (DataManager::instance) DataManager::instance->SaveAll();
    if (purchaseSound) purchaseSound->PlayOneShot();
    SoundBoard::PulseButton();
}

bool ExpandPurchase::Qualified() const {
    if (!lineCollection || lineCollection->line == Line::Line1 || !lineManager) return true;
    LineCollection* before = lineManager->Collection(static_cast<Line>(LineIndex(lineCollection->line) - 1));
    return before && before->lineData && before->lineData->numOfTrain >= kTrainsBeforeNextLine;
}

void ExpandPurchase::SetQualification() {
    if (!lineCollection || lineCollection->line == Line::Line1 || !lineManager) return;
    LineCollection* before = lineManager->Collection(static_cast<Line>(LineIndex(lineCollection->line) - 1));
    const bool few = !before || !before->lineData || before->lineData->numOfTrain < kTrainsBeforeNextLine;
    for (size_t i = 0; i < LessTrainImages.size(); ++i) {
        if (LessTrainImages[i]) LessTrainImages[i]->SetActive(few);
        if (i < purchaseButtons.size() && purchaseButtons[i]) purchaseButtons[i]->enabled = !few;
    }
}

void ExpandPurchase::OpenCloud() {
    if (openCloud) openCloud();
}

void ExpandPurchase::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "ExpandPurchase", index, lineMenu);
    METRO_FIELD(reg, "ExpandPurchase", index, sectionGroup);
    METRO_FIELD(reg, "ExpandPurchase", index, expandUpdateDisplay);
    METRO_FIELD(reg, "ExpandPurchase", index, purchaseSound);
    METRO_FIELD_LIST(reg, "ExpandPurchase", index, sectionImgs);
    METRO_FIELD_LIST(reg, "ExpandPurchase", index, LessTrainImages);
    // Only lines whose tickets wait for trains of the line before show the lock.
    reg.Optional("ExpandPurchase", index, "LessTrainImages");
    METRO_FIELD_LIST(reg, "ExpandPurchase", index, sectionPriceTexts);
    METRO_FIELD_LIST(reg, "ExpandPurchase", index, purchaseButtons);
    METRO_METHOD(reg, "ExpandPurchase", index, SetLineMenu);
    METRO_METHOD(reg, "ExpandPurchase", index, OpenSection);
    METRO_METHOD(reg, "ExpandPurchase", index, CheckConfirm);
    METRO_METHOD(reg, "ExpandPurchase", index, OpenCloud);
}
