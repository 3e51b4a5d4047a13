#include "network/PurchaseStation.h"

#include <algorithm>

#include "ui/PurchaseLook.h"
#include "ui/SoundBoard.h"

#include "economy/AmountText.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/MyAsset.h"
#include "network/ButtonColorManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/BuyMultiplier.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

using engine::Color;

namespace {
constexpr float kRowHeight = 70;

void Toast(MessageManager* mm, const std::string& text, float seconds) {
    if (mm) mm->ShowMessage(text, seconds);
}

template <class T>
T* At(const std::vector<T*>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : nullptr;
}

bool TakeMoney(const LargeVariable& price) {
    auto* calc = AssetMoneyCalculator::instance;
    return calc && calc->ArithmeticOperation(price.lowUnit, price.highUnit, false);
}

void AddStationCount() {
    if (MyAsset::instance) MyAsset::instance->NumOfStations(MyAsset::instance->NumOfStations() + 1);
}
}  // namespace

void PurchaseStation::Start() {
    if (!stationFileName.empty()) stationNameData = loadedNames;
    LoadColor();
    if (nextUpdateDisplay) {
        nextUpdateDisplay->onEnable.push_back([this] { ShowNext(); });
        nextUpdateDisplay->onEnableUpdate.push_back([this] { ShowNext(); });
    }
}

std::vector<int> PurchaseStation::NextStations() const {
    std::vector<int> out;
    if (!lineCollection || !priceData) return out;
    std::vector<bool> seen(static_cast<size_t>(std::max(0, lineCollection->StationSlots())), false);
    for (size_t s = 0; s < priceData->Sections().size(); ++s) {
        if (!lineCollection->SectionExpanded(static_cast<int>(s))) continue;
        const Section& sec = priceData->Sections()[s];
        for (int i = std::max(0, sec.from); i <= sec.to && i < lineCollection->StationSlots(); ++i)
            if (!lineCollection->HasStation(i) && !seen[static_cast<size_t>(i)]) {
                seen[static_cast<size_t>(i)] = true;
                out.push_back(i);
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
// How many of `next` the money pays for, at most `wanted`, and their price in all.
int Affordable(const std::vector<int>& next, int wanted, const LargeVariable& each, LargeVariable& total) {
    LargeVariable money = MyAsset::instance ? MyAsset::instance->Money() : LargeVariable();
    int n = 0;
    total = LargeVariable();
    while (n < wanted && static_cast<size_t>(n) < next.size() &&
           MoneyUnitTranslator::Subtract(each.lowUnit, each.highUnit, money.lowUnit, money.highUnit)) {
        total += each;
        ++n;
    }
    return n;
}
}  // namespace

void PurchaseStation::BuyNextStations(int wanted) {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    const std::vector<int> next = NextStations();
    const LargeVariable each = priceData->TableAmount(priceData->StationPrice());
    LargeVariable total;
    const int n = Affordable(next, wanted, each, total);
    if (n == 0 || !TakeMoney(total)) {
        // What the single purchase would say: the ticket first, then the money.
        if (next.empty()) {
            Toast(messageManager,
                  AnySectionClosed() ? "해당 노선확장권을 먼저 구매하여주십시오."
                                     : "이 노선의 역을 모두 가지고 있습니다.",
                  1);
        } else {
            Toast(messageManager, "돈이 부족하여 일부 구간 구매가 누락되었습니다.", 1);
        }
        SoundBoard::Refusal();
        return;
    }
    for (int k = 0; k < n; ++k) {
        const int slot = next[static_cast<size_t>(k)];
        LineCollection::Set(lineCollection->lineData->hasStation, slot, true);
        MarkOwnedColour(slot);
        AddStationCount();
    }
    std::string text =
        n == 1 ? StationName(next[0]) + "역을 구매하였습니다." : "역 " + std::to_string(n) + "개를 구매하였습니다.";
    if (n < wanted && wanted > 1)
        text += static_cast<size_t>(n) == next.size() ? "\n열린 구간의 역을 모두 샀습니다."
                                                      : "\n가진 돈으로 살 수 있는 만큼 샀습니다.";
    Toast(messageManager, text, 1);
    LoadColor();
    lineCollection->CheckHasAllStations();
    if (DataManager::instance) DataManager::instance->SaveAll();
    if (purchaseSound) purchaseSound->PlayOneShot();
    SoundBoard::PulseButton();
    ShowNext();
}

bool PurchaseStation::AnySectionClosed() const {
    if (!lineCollection || !priceData) return false;
    for (size_t s = 0; s < priceData->Sections().size(); ++s)
        if (!lineCollection->SectionExpanded(static_cast<int>(s))) return true;
    return false;
}

void PurchaseStation::BuyChosen() { BuyNextStations(BuyMultiplier::Wanted(BuyMultiplier::Stations)); }

void PurchaseStation::ShowNext() {
    if (!nextBuyImg || !priceData) return;
    const int wanted = BuyMultiplier::Wanted(BuyMultiplier::Stations);
    const std::vector<int> next = NextStations();
    LargeVariable total;
    const int n = Affordable(next, wanted, priceData->TableAmount(priceData->StationPrice()), total);
    std::string label;
    if (next.empty()) label = AnySectionClosed() ? "살 역 없음\n확장권으로 구간을 여세요" : "모든 역을 보유";
    else if (n == 0)
        label = "다음 역 · 돈 부족\n" + AmountText::Of(priceData->TableAmount(priceData->StationPrice()), false) + "$";
    else label = "다음 역 " + std::to_string(n) + "개 구매\n" + AmountText::Of(total, false) + "$";
    BuyMultiplier::SetButtonLabel(nextBuyImg, label);
    nextBuyImg->color = n > 0 ? Color::White() : Color::Gray();
    ShowMapPrices();
}

int PurchaseStation::MissingIn(int section) const {
    const Section& sec = priceData->Sections()[static_cast<size_t>(section)];
    int missing = 0;
    for (int i = sec.from; i <= sec.to && i < lineCollection->StationSlots(); ++i)
        if (!lineCollection->HasStation(i)) ++missing;
    return missing;
}

void PurchaseStation::ShowMapPrices() {
    if (!priceData || !lineCollection) return;
    // Written only when they change: the refresh runs ten times a second.
    auto put = [](engine::Text* t, const std::string& text) {
        if (t && t->text != text) t->text = text;
    };
    const LargeVariable each = priceData->TableAmount(priceData->StationPrice());
    put(mapPriceText, "역 하나 " + AmountText::Of(each, false) + "$ · 색칠된 역은 보유한 역 · 누르면 한 역씩 구매");
    const auto& sections = priceData->Sections();
    for (size_t s = 0; s < sections.size() && s < sectionCountTexts.size(); ++s) {
        const int section = static_cast<int>(s);
        const std::string size = "역 " + std::to_string(sections[s].to - sections[s].from + 1) + "개 · ";
        const int missing = MissingIn(section);
        if (!lineCollection->SectionExpanded(section)) put(sectionCountTexts[s], size + "확장권 필요");
        else if (missing == 0) put(sectionCountTexts[s], size + "모두 보유");
        else
            put(sectionCountTexts[s], size + "남은 " + std::to_string(missing) + "개 " +
                                          AmountText::Of(each * static_cast<std::uint64_t>(missing), false) + "$");
    }
}

std::string PurchaseStation::StationName(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= stationNameData.stations.size()) return {};
    return stationNameData.stations[static_cast<size_t>(slot)].name;
}

void PurchaseStation::MarkOwnedColour(int slot) {
    if (!buttonColorManager) return;
    if (auto* img = At(stationImgs, slot)) img->color = buttonColorManager->lineColor;
    // The station list shows the same ownership as the map.
    if (idvContents)
        if (auto* b = At(idvEasyPurchaseButtons, slot)) b->color = buttonColorManager->lineColor;
}

void PurchaseStation::LoadColor() {
    if (!lineCollection) return;
    Color owned = buttonColorManager ? buttonColorManager->lineColor : Color::White();
    for (size_t i = 0; i < stationImgs.size(); ++i) {
        if (!stationImgs[i]) continue;
        stationImgs[i]->color = lineCollection->HasStation(static_cast<int>(i)) ? owned : Color::White();
    }
}

void PurchaseStation::SetLineMenu(bool onOff) {
    if (lineMenu) lineMenu->SetActive(onOff);
    if (onOff && idvContents) LayOutList();
}

void PurchaseStation::LayOutList() {
    bool laidOut = false;
    for (size_t i = 0; i < idvEasyPurchaseButtons.size(); ++i) {
        engine::Image* button = idvEasyPurchaseButtons[i];
        if (!button) continue;
        engine::Text* name = At(idvEasyPurchaseNameTexts, static_cast<int>(i));
        if (name && name->text.empty()) {
            if (i > 0 && idvEasyPurchaseButtons[i - 1]) {
                auto prev = idvEasyPurchaseButtons[i - 1]->gameObject->rect.anchoredPosition;
                button->gameObject->rect.anchoredPosition = {prev.x, prev.y - kRowHeight};
            }
            name->text = StationName(static_cast<int>(i));
            laidOut = true;
        }
        if (lineCollection && lineCollection->HasStation(static_cast<int>(i)) && buttonColorManager)
            button->color = buttonColorManager->lineColor;
    }
    if (laidOut) {
        auto& rt = idvContents->rect;
        float height = static_cast<float>(idvEasyPurchaseButtons.size()) * kRowHeight + 10;
        rt.sizeDelta = {rt.sizeDelta.x, height};
        // The list starts at its top, whatever the content's pivot.
        rt.anchoredPosition = {rt.anchoredPosition.x, -(1 - rt.pivot.y) * height};
    }
}

std::string PurchaseStation::PriceText(const char* prefix, const char* suffix) const {
    if (!priceData) return {};
    return std::string(prefix) + AmountText::Of(priceData->TableAmount(priceData->StationPrice()), false) + suffix;
}

void PurchaseStation::OpenCheck(int section) {
    if (lineManager && lineCollection) lineManager->currentLine = lineCollection->line;
    targetSection = section;
    if (priceData && section >= 0 && static_cast<size_t>(section) < priceData->Sections().size() && stationName_text)
        stationName_text->text = priceData->Sections()[static_cast<size_t>(section)].name;
    if (stationPrice_text) stationPrice_text->text = PriceText("가격: 각 ", "$ 씩");
    ShowSectionState(section);
    if (checkPurchase) checkPurchase->SetActive(true);
}

std::optional<LargeVariable> PurchaseStation::StationNeed() const {
    if (!lineCollection || !priceData) return std::nullopt;
    const auto& sections = priceData->Sections();
    for (size_t s = 0; s < sections.size(); ++s) {
        if (!lineCollection->SectionExpanded(static_cast<int>(s))) continue;
        for (int i = sections[s].from; i <= sections[s].to && i < lineCollection->StationSlots(); ++i)
            if (!lineCollection->HasStation(i)) return priceData->TableAmount(priceData->StationPrice());
    }
    return std::nullopt;
}

void PurchaseStation::ShowSectionState(int section) {
    using S = PurchaseLook::State;
    if (!lineCollection || !priceData) return;
    const auto& sections = priceData->Sections();
    if (section < 0 || static_cast<size_t>(section) >= sections.size()) return;
    const int missing = MissingIn(section);
    const LargeVariable each = priceData->TableAmount(priceData->StationPrice());
    const LargeVariable total = each * static_cast<std::uint64_t>(missing);
    S state;
    std::string note;
    if (!lineCollection->SectionExpanded(section)) {
        state = S::Locked;
        note = "확장권으로 이 구간을 먼저 여세요.";
    } else if (missing == 0) {
        state = S::Owned;
        note = "이 구간의 역을 모두 가지고 있습니다.";
    } else {
        bool can = MyAsset::instance && MyAsset::instance->Money() >= each;
        state = can ? S::Affordable : S::Unaffordable;
        note = "남은 역 " + std::to_string(missing) + "개 · 합계 " + AmountText::Of(total, false) + "$";
    }
    PurchaseLook::ApplyWithColour(checkBuyImg, state);
    if (checkNote_text) checkNote_text->text = note;
}

void PurchaseStation::BuyStation() {
    if (!lineCollection || !priceData) return;
    const auto& sections = priceData->Sections();
    if (!lineCollection->SectionExpanded(targetSection)) {
        Toast(messageManager, "해당 노선확장권을 먼저 구매하여주십시오.", 1);
    } else if (targetSection >= 0 && static_cast<size_t>(targetSection) < sections.size()) {
        const Section& sec = sections[static_cast<size_t>(targetSection)];
        const LargeVariable price = priceData->TableAmount(priceData->StationPrice());
        LineCollection* suin = nullptr;
        if (lineCollection->line == Line::Bundang && lineManager) suin = lineManager->Collection(Line::SuinBundang);
        for (int i = sec.from; i <= sec.to; ++i) {
            // A slot the record has no entry for (a damaged save) cannot be owned: not charged.
            if (i >= lineCollection->StationSlots() || lineCollection->HasStation(i)) continue;
            if (!TakeMoney(price)) {
                Toast(messageManager, "돈이 부족하여 일부 구간 구매가 누락되었습니다.", 1);
                continue;
            }
            LineCollection::Set(lineCollection->lineData->hasStation, i, true);
            if (suin && suin->lineData)
                LineCollection::Set(suin->lineData->hasStation, kSuinBundangSharedOffset + i, true);
            MarkOwnedColour(i);
            AddStationCount();
            Toast(messageManager, "구매 가능한 역을 모두 구매하였습니다.", 1);
            if (DataManager::instance) DataManager::instance->SaveAll();
            if (purchaseSound) purchaseSound->PlayOneShot();
            SoundBoard::PulseButton();
        }
        // The shared stations show on the other line's map too.
        if (suin && suin->purchaseStation) suin->purchaseStation->LoadColor();
    }
    LoadColor();
    if (checkPurchase) checkPurchase->SetActive(false);
    lineCollection->CheckHasAllStations();
    if (DataManager::instance) DataManager::instance->SaveAll();
}

void PurchaseStation::CancelPurchase() {
    if (checkPurchase) checkPurchase->SetActive(false);
}

void PurchaseStation::IDVOpenCheck(int index) {
    if (lineManager && lineCollection) lineManager->currentLine = lineCollection->line;
    targetIndex = index;
    targetSection = -1;
    if (priceData) {
        const auto& sections = priceData->Sections();
        for (size_t s = 0; s < sections.size(); ++s)
            if (sections[s].to >= index) {
                targetSection = static_cast<int>(s);
                break;
            }
    }
    if (idvStationNameText) idvStationNameText->text = StationName(index) + "역";
    if (idvStationPriceText) idvStationPriceText->text = PriceText("가격: ", "$");
    if (lineCollection && priceData) {
        using S = PurchaseLook::State;
        S state;
        if (!lineCollection->SectionExpanded(targetSection)) state = S::Locked;
        else if (index >= 0 && index < lineCollection->StationSlots() && lineCollection->HasStation(index))
            state = S::Owned;
        else
            state = MyAsset::instance && MyAsset::instance->Money() >= priceData->TableAmount(priceData->StationPrice())
                        ? S::Affordable
                        : S::Unaffordable;
        PurchaseLook::ApplyWithColour(idvCheckBuyImg, state);
    }
    if (idvCheckPurchase) idvCheckPurchase->SetActive(true);
}

void PurchaseStation::IDVBuyStation() {
    if (!lineCollection || !priceData) return;
    if (!lineCollection->SectionExpanded(targetSection)) {
        Toast(messageManager, "해당 노선확장권을 먼저 구매하여주십시오.", 1);
    } else if (targetIndex >= 0 && targetIndex < lineCollection->StationSlots() &&
               !lineCollection->HasStation(targetIndex)) {
        if (!TakeMoney(priceData->TableAmount(priceData->StationPrice()))) {
            Toast(messageManager, "돈이 부족하여 일부 구간 구매가 누락되었습니다.", 1);
        } else {
            LineCollection::Set(lineCollection->lineData->hasStation, targetIndex, true);
            MarkOwnedColour(targetIndex);
            AddStationCount();
            Toast(messageManager, StationName(targetIndex) + "역을 구매하였습니다.", 1);
            if (DataManager::instance) DataManager::instance->SaveAll();
            // The same sound and button pulse as a whole section's purchase.
            if (purchaseSound) purchaseSound->PlayOneShot();
            SoundBoard::PulseButton();
        }
    }
    LoadColor();
    if (idvCheckPurchase) idvCheckPurchase->SetActive(false);
    lineCollection->CheckHasAllStations();
    if (DataManager::instance) DataManager::instance->SaveAll();
}

void PurchaseStation::IDVCancelPurchase() {
    if (idvCheckPurchase) idvCheckPurchase->SetActive(false);
}

void PurchaseStation::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "PurchaseStation", index, checkPurchase);
    METRO_FIELD(reg, "PurchaseStation", index, stationName_text);
    METRO_FIELD(reg, "PurchaseStation", index, stationPrice_text);
    METRO_FIELD(reg, "PurchaseStation", index, idvCheckPurchase);
    METRO_FIELD(reg, "PurchaseStation", index, idvStationNameText);
    METRO_FIELD(reg, "PurchaseStation", index, idvStationPriceText);
    METRO_FIELD(reg, "PurchaseStation", index, idvContents);
    METRO_FIELD(reg, "PurchaseStation", index, lineMenu);
    METRO_FIELD(reg, "PurchaseStation", index, purchaseSound);
    METRO_FIELD(reg, "PurchaseStation", index, checkBuyImg);
    METRO_FIELD(reg, "PurchaseStation", index, checkNote_text);
    METRO_FIELD(reg, "PurchaseStation", index, idvCheckBuyImg);
    METRO_FIELD(reg, "PurchaseStation", index, nextBuyImg);
    METRO_FIELD(reg, "PurchaseStation", index, nextUpdateDisplay);
    METRO_FIELD_LIST(reg, "PurchaseStation", index, idvEasyPurchaseButtons);
    METRO_FIELD_LIST(reg, "PurchaseStation", index, idvEasyPurchaseNameTexts);
    METRO_FIELD(reg, "PurchaseStation", index, mapPriceText);
    METRO_FIELD_LIST(reg, "PurchaseStation", index, sectionCountTexts);
    METRO_FIELD_LIST(reg, "PurchaseStation", index, stationImgs);
    METRO_METHOD(reg, "PurchaseStation", index, SetLineMenu);
    METRO_METHOD(reg, "PurchaseStation", index, OpenCheck);
    METRO_METHOD(reg, "PurchaseStation", index, IDVOpenCheck);
    METRO_METHOD(reg, "PurchaseStation", index, LoadColor);
    METRO_METHOD(reg, "PurchaseStation", index, BuyChosen);
    METRO_METHOD(reg, "PurchaseStation", index, BuyNextStations);
}
