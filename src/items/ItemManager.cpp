#include "items/ItemManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "economy/AssetInfoUpdater.h"
#include "economy/CompanyReputationManager.h"
#include "economy/TouchEarning.h"
#include "economy/WaitText.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"

namespace {

constexpr size_t kColorCards = 5;
constexpr size_t kRareCards = 6;

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}
void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class T>
T* At(const std::vector<T*>& v, size_t i) {
    return i < v.size() ? v[i] : nullptr;
}
// Counts and points stop at the top of their range instead of wrapping to a negative.
int32_t SaturatedSum(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::string Formatted(const char* format, int value) {
    std::string s;
    NumberFormat::AppendFormat(s, format, value);
    return s;
}

}  // namespace

void ItemManager::Register(engine::Registry& reg, int index) {
    const std::string c = "ItemManager";
    METRO_FIELD_LIST(reg, c, index, colorCardButtons);
    METRO_FIELD_LIST(reg, c, index, rareCardButtons);
    METRO_FIELD_LIST(reg, c, index, colorCardAmountTexts);
    METRO_FIELD_LIST(reg, c, index, rareCardAmountTexts);
    METRO_FIELD_LIST(reg, c, index, colorPackAmountText);
    METRO_FIELD_LIST(reg, c, index, rarePackAmountText);
    METRO_FIELD(reg, c, index, cardPointText);
    METRO_FIELD(reg, c, index, cardTimer);
    METRO_FIELD(reg, c, index, cardTimerImg);
    METRO_FIELD(reg, c, index, cardTimeLeftText);
    METRO_FIELD(reg, c, index, cardPackMenu);
    METRO_FIELD(reg, c, index, purchaseMenu);
    METRO_FIELD(reg, c, index, cardHelpMenu);
    METRO_FIELD(reg, c, index, purchaseCheckMenu);
    METRO_FIELD_LIST(reg, c, index, purchaseTypeObjs);
    METRO_FIELD_LIST(reg, c, index, openCardPackMenus);
    METRO_FIELD(reg, c, index, productText);
    METRO_FIELD(reg, c, index, amountText);
    METRO_FIELD(reg, c, index, priceText);
    METRO_FIELD_LIST(reg, c, index, colorCardPackOpenImgs);
    METRO_FIELD_LIST(reg, c, index, rareCardPackOpenImgs);
    METRO_FIELD_LIST(reg, c, index, colorPackOpenAni);
    METRO_FIELD_LIST(reg, c, index, rarePackOpenAni);
    METRO_FIELD_LIST(reg, c, index, colorOpenButtons);
    METRO_FIELD_LIST(reg, c, index, rareOpenButtons);
    METRO_FIELD(reg, c, index, colorResultCardImg);
    METRO_FIELD(reg, c, index, colorResultDescText);
    METRO_FIELD(reg, c, index, rareResultCardImg);
    METRO_FIELD(reg, c, index, rareResultDescText);
    METRO_FIELD(reg, c, index, cardPackAudio);
    METRO_FIELD(reg, c, index, purchaseAudio);
    METRO_FIELD_LIST(reg, c, index, colorCardImgs);
    METRO_FIELD_LIST(reg, c, index, rareCardImgs);
    METRO_FIELD_LIST(reg, c, index, colorCardNameTexts);
    METRO_FIELD_LIST(reg, c, index, rareCardNameTexts);
    METRO_FIELD_LIST(reg, c, index, colorOfferAmountTexts);
    METRO_FIELD_LIST(reg, c, index, colorOfferPriceTexts);
    METRO_FIELD_LIST(reg, c, index, rareOfferAmountTexts);
    METRO_FIELD_LIST(reg, c, index, rareOfferPriceTexts);
    METRO_FIELD(reg, c, index, shopPointText);
    METRO_FIELD(reg, c, index, cardHelpText);
    METRO_METHOD(reg, c, index, UseColorCard);
    METRO_METHOD(reg, c, index, UseRareCard);
    METRO_METHOD(reg, c, index, OpenColorPackPurchaseCheck);
    METRO_METHOD(reg, c, index, OpenRarePackPurchaseCheck);
    METRO_METHOD(reg, c, index, PurchasePack);
    METRO_METHOD(reg, c, index, OpenColorPack);
    METRO_METHOD(reg, c, index, OpenRarePack);
    METRO_METHOD(reg, c, index, SetMenuOn);
    METRO_METHOD(reg, c, index, SetMenuOff);
    // The test panel and scripts grant points through the property.
    reg.AddHandler(c, index, "CardPoint", 1,
                   [this](const std::vector<engine::Arg>& a) { CardPoint(engine::Registry::Convert<int>(a[0])); });
}

std::vector<int32_t>& ItemManager::ColorCardAmounts() {
    auto& a = itemData->cardAmounts;
    // Older saves hold four colour cards; the fifth starts at none.
    if (!a) a.emplace(kColorCards, 0);
    if (a->size() < kColorCards) a->resize(kColorCards, 0);
    return *a;
}

void ItemManager::ColorCardAmounts(std::vector<int32_t> value) {
    itemData->cardAmounts = std::move(value);
    UpdateColorCardText();
}

std::vector<int32_t>& ItemManager::RareCardAmounts() {
    auto& a = itemData->rareCardAmounts;
    if (!a) a.emplace(kRareCards, 0);
    if (a->size() < kRareCards) a->resize(kRareCards, 0);
    return *a;
}

void ItemManager::RareCardAmounts(std::vector<int32_t> value) {
    itemData->rareCardAmounts = std::move(value);
    UpdateRareCardText();
}

void ItemManager::ColorPackAmount(int value) {
    itemData->silverCardAmount = value;
    UpdatePackText();
}

void ItemManager::RarePackAmount(int value) {
    itemData->rareCardPackAmount = value;
    UpdatePackText();
}

void ItemManager::CardPoint(int value) {
    itemData->cardPoint = value;
    UpdatePointText();
}

void ItemManager::AddCardPoint(int points) {
    const int32_t sum = SaturatedSum(itemData->cardPoint, points);
    if (sum != static_cast<int64_t>(itemData->cardPoint) + points)
        engine::Debug::Log("card points stop at " + std::to_string(sum) + "; " + std::to_string(points) +
                           "P not added");
    CardPoint(sum);
}

void ItemManager::UpdateColorCardText() {
    auto& a = ColorCardAmounts();
    for (size_t i = 0; i < colorCardAmountTexts.size() && i < a.size(); ++i)
        SetText(colorCardAmountTexts[i], std::to_string(a[i]) + "개");
}

void ItemManager::UpdateRareCardText() {
    auto& a = RareCardAmounts();
    for (size_t i = 0; i < rareCardAmountTexts.size() && i < a.size(); ++i)
        SetText(rareCardAmountTexts[i], std::to_string(a[i]) + "개");
}

void ItemManager::UpdatePackText() {
    auto fill = [](std::vector<engine::Text*>& texts, int n) {
        for (size_t i = 0; i < texts.size() && i < 3; ++i)
            SetText(texts[i], Formatted(i == 0 ? "{0:#,##0}개" : "현재 {0:#,##0}개 보유 중", n));
    };
    fill(colorPackAmountText, itemData->silverCardAmount);
    fill(rarePackAmountText, itemData->rareCardPackAmount);
    // The open button greys while there is no pack to open (the pack picture stays as it is).
    auto tint = [](std::vector<engine::Button*>& buttons, int n, engine::Color& kept, bool& isKept) {
        engine::Image* img =
            !buttons.empty() && buttons[0] ? buttons[0]->gameObject->GetComponent<engine::Image>() : nullptr;
        if (!img) return;
        if (!isKept) {
            kept = img->color;
            isKept = true;
        }
        img->color = n > 0 ? kept : engine::Color::Gray();
    };
    tint(colorOpenButtons, itemData->silverCardAmount, openColours_[0], openColoursKept_[0]);
    tint(rareOpenButtons, itemData->rareCardPackAmount, openColours_[1], openColoursKept_[1]);
}

void ItemManager::UpdatePointText() {
    SetText(cardPointText, Formatted("{0:#,##0}P", itemData->cardPoint));
    SetText(shopPointText, Formatted("보유 카드 포인트: {0:#,##0}P", itemData->cardPoint));
}

void ItemManager::FillCardTexts() {
    std::string help;
    auto tiles = [&](const std::vector<CardAbility>& cards, std::vector<engine::Image*>& imgs,
                     std::vector<engine::Text*>& names, bool colour) {
        for (size_t i = 0; i < cards.size(); ++i) {
            if (auto* img = At(imgs, i)) img->sprite = cards[i].cardSprite;
            SetText(At(names, i), cards[i].name);
            std::string desc = colour ? ColorDescription(cards[i]) : RareDescription(cards[i]);
            for (char& ch : desc)
                if (ch == '\n') ch = ' ';
            help += cards[i].name + " (" + std::to_string(cards[i].probability) + "%): " + desc + "\n";
        }
    };
    tiles(colorCardAbilities, colorCardImgs, colorCardNameTexts, true);
    tiles(rareCardAbilities, rareCardImgs, rareCardNameTexts, false);
    if (!help.empty()) help.pop_back();
    SetText(cardHelpText, help);
    auto offers = [&](const std::vector<int>& prices, std::vector<engine::Text*>& amounts,
                      std::vector<engine::Text*>& costs) {
        for (size_t i = 0; i < purchaseAmounts.size() && i < prices.size(); ++i) {
            SetText(At(amounts, i), std::to_string(purchaseAmounts[i]) + "개");
            SetText(At(costs, i), Formatted("{0:#,##0}P", prices[i]));
        }
    };
    offers(colorPackPrices, colorOfferAmountTexts, colorOfferPriceTexts);
    offers(rarePackPrices, rareOfferAmountTexts, rareOfferPriceTexts);
}

void ItemManager::RepairRecord() {
    // A damaged save may hold negative counts; they read as none, the rest of the record stays.
    auto repair = [](int32_t& v, const std::string& what) {
        if (v >= 0) return;
        StateRepairs::Note("item record: " + what + " was " + std::to_string(v) + "; set to 0");
        v = 0;
    };
    auto& colour = ColorCardAmounts();
    for (size_t i = 0; i < colour.size(); ++i) repair(colour[i], "colour card " + std::to_string(i));
    auto& rare = RareCardAmounts();
    for (size_t i = 0; i < rare.size(); ++i) repair(rare[i], "rare card " + std::to_string(i));
    repair(itemData->silverCardAmount, "colour pack count");
    repair(itemData->rareCardPackAmount, "rare pack count");
    repair(itemData->cardPoint, "card points");
}

void ItemManager::Start() {
    FillCardTexts();
    ShowHeldState();
    colorCardTMFactor = 1;
}

void ItemManager::ShowHeldState() {
    RepairRecord();
    UpdateColorCardText();
    UpdateRareCardText();
    UpdatePointText();
    UpdatePackText();
}

void ItemManager::SetCardButtons(bool interactable) {
    for (auto* b : colorCardButtons)
        if (b) b->interactable = interactable;
    for (auto* b : rareCardButtons)
        if (b) b->interactable = interactable;
}

void ItemManager::ShowTimer(const std::string& sprite) {
    if (cardTimer) {
        cardTimer->sprite = sprite;
        cardTimer->gameObject->SetActive(true);
    }
    if (cardTimerImg) {
        cardTimerImg->sprite = sprite;
        cardTimerImg->fillAmount = 0;
    }
}

void ItemManager::PostponeEvents(int seconds) {
    TouchEarning::randomSetTime += seconds;
    for (auto& postpone : postponeEvents)
        if (postpone) postpone(seconds);
}

const CardAbility* ItemManager::TakeCard(bool colour, int card) {
    const auto& cards = colour ? colorCardAbilities : rareCardAbilities;
    if (card < 0 || static_cast<size_t>(card) >= cards.size()) return nullptr;
    // The buttons are off while a card runs; a call from elsewhere must not stack two cards.
    if (itemActived) {
        engine::Debug::Log(std::string(colour ? "UseColorCard" : "UseRareCard") +
                           " refused: a card is already running");
        return nullptr;
    }
    const CardAbility& a = cards[static_cast<size_t>(card)];
    auto& held = colour ? ColorCardAmounts() : RareCardAmounts();
    if (held[static_cast<size_t>(card)] <= 0) {
        if (messageManager) messageManager->ShowMessage(a.name + "를 보유하고 있지 않습니다.", 1);
        return nullptr;
    }
    held[static_cast<size_t>(card)] -= 1;
    if (colour) UpdateColorCardText();
    else UpdateRareCardText();
    itemActived = true;
    ShowTimer(a.cardSprite);
    return &a;
}

void ItemManager::UseColorCard(int card) {
    const CardAbility* a = TakeCard(true, card);
    if (!a) return;
    priorPassengerRandomFactor = TouchEarning::passengerRandomFactor;
    TouchEarning::passengerRandomFactor *= static_cast<std::uint64_t>(a->ability.at(0));
    colorCardTMFactor = static_cast<std::uint64_t>(a->ability.at(1));
    PostponeEvents(a->duration);
    if (auto* crm = companyReputationManager ? companyReputationManager : CompanyReputationManager::instance)
        crm->RenewPassengerRandom();
    if (assetInfoUpdater) assetInfoUpdater->UpdateTimeMoneyText();
    SetCardButtons(false);
    auto d = static_cast<float>(a->duration);
    StartCoroutine(ColorTimer(d, d));
}

engine::Routine ItemManager::ColorTimer(float remaining, float full) {
    while (true) {
        co_await engine::WaitForSeconds{0.1};
        remaining -= 0.1f;
        if (cardTimerImg) cardTimerImg->fillAmount = (full - remaining) / full;
        ShowTimeLeft(remaining);
        if (remaining > 0) continue;
        break;
    }
    EndCard();
    TouchEarning::passengerRandomFactor = priorPassengerRandomFactor;
    colorCardTMFactor = 1;
    if (assetInfoUpdater) assetInfoUpdater->UpdateTimeMoneyText();
    if (auto* crm = companyReputationManager ? companyReputationManager : CompanyReputationManager::instance)
        crm->RenewPassengerRandom();
}

void ItemManager::ShowTimeLeft(float remaining) {
    if (!cardTimeLeftText) return;
    // Tenths taken off a float add up a little high: a hundredth keeps 590 from reading 591.
    const int s = std::max(0, static_cast<int>(std::ceil(remaining - 0.01f)));
    cardTimeLeftText->text = WaitText::Of(s);
}

void ItemManager::EndCard() {
    itemActived = false;
    SetCardButtons(true);
    if (cardTimer) cardTimer->gameObject->SetActive(false);
}

void ItemManager::UseRareCard(int card) {
    const CardAbility* a = TakeCard(false, card);
    if (!a) return;
    PostponeEvents(a->duration);
    SetCardButtons(false);
    auto d = static_cast<float>(a->duration);
    StartCoroutine(AutoToucher(static_cast<float>(a->ability.at(0)), d, d));
}

engine::Routine ItemManager::AutoToucher(float rate, float remaining, float full) {
    float interval = 1.0f / rate;
    while (true) {
        co_await engine::WaitForSeconds{interval};
        if (touchEarning) {
            // A machine's even rhythm is the card's, not the player's: the macro test skips it.
            touchEarning->automaticTouch = true;
            touchEarning->TouchIncome();
            touchEarning->automaticTouch = false;
        }
        if (cardTimerImg) cardTimerImg->fillAmount = (full - remaining) / full;
        remaining -= interval;
        ShowTimeLeft(remaining);
        if (remaining > 0) continue;
        break;
    }
    EndCard();
}

void ItemManager::OpenColorPackPurchaseCheck(int type) {
    if (type < 0 || static_cast<size_t>(type) >= purchaseAmounts.size() ||
        static_cast<size_t>(type) >= colorPackPrices.size())
        return;
    purchasePackType = 0;
    purchaseAmountType = type;
    SetText(productText, "제품: 컬러 카드팩");
    SetText(amountText, "수량: " + std::to_string(purchaseAmounts[static_cast<size_t>(type)]) + "개");
    SetText(priceText, Formatted("가격: {0:#,##0}P", colorPackPrices[static_cast<size_t>(type)]));
    SetActive(purchaseCheckMenu, true);
}

void ItemManager::OpenRarePackPurchaseCheck(int type) {
    if (type < 0 || static_cast<size_t>(type) >= purchaseAmounts.size() ||
        static_cast<size_t>(type) >= rarePackPrices.size())
        return;
    purchasePackType = 1;
    purchaseAmountType = type;
    SetText(productText, "제품: 레어 카드팩");
    SetText(amountText, "수량: " + std::to_string(purchaseAmounts[static_cast<size_t>(type)]) + "개");
    SetText(priceText, Formatted("가격: {0:#,##0}P", rarePackPrices[static_cast<size_t>(type)]));
    SetActive(purchaseCheckMenu, true);
}

void ItemManager::PurchasePack(bool confirm) {
    const auto t = static_cast<size_t>(purchaseAmountType);
    const std::vector<int>& prices = purchasePackType == 0 ? colorPackPrices : rarePackPrices;
    if (confirm && t < prices.size() && t < purchaseAmounts.size()) {
        int price = prices[t];
        int amount = purchaseAmounts[t];
        const int32_t packs = purchasePackType == 0 ? itemData->silverCardAmount : itemData->rareCardPackAmount;
        if (itemData->cardPoint < price) {
            if (messageManager) messageManager->ShowMessage("카드 포인트가 부족합니다.", 1);
        } else if (SaturatedSum(packs, amount) != static_cast<int64_t>(packs) + amount) {
            // No more packs can be held: the points stay where they are.
            engine::Debug::Log("PurchasePack refused: " + std::to_string(packs) + " packs cannot grow by " +
                               std::to_string(amount));
        } else {
            CardPoint(itemData->cardPoint - price);
            if (purchasePackType == 0) ColorPackAmount(packs + amount);
            else RarePackAmount(packs + amount);
            if (messageManager)
                messageManager->ShowMessage(std::string(purchasePackType == 0 ? "컬러 카드팩 " : "레어 카드팩 ") +
                                                std::to_string(amount) + "개를 구매하였습니다.",
                                            1);
            if (purchaseAudio) purchaseAudio->PlayOneShot(purchaseClip);
        }
    }
    SetActive(purchaseCheckMenu, false);
}

int ItemManager::DrawCard(const std::vector<CardAbility>& cards, int r) {
    int sum = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        sum += cards[i].probability;
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

std::string ItemManager::ColorDescription(const CardAbility& card) {
    int t0 = card.ability.size() > 0 ? card.ability[0] : 1;
    int t1 = card.ability.size() > 1 ? card.ability[1] : 1;
    std::string s = std::to_string(card.duration) + "초 동안 ";
    if (t0 >= 2 && t1 >= 2)
        s += "터치형 수익 " + std::to_string(t0) + "배 및\n시간형 수익" + std::to_string(t1) + "배 증가";
    else if (t0 > 1) s += "터치형 수익 " + std::to_string(t0) + "배 증가";
    else s += "시간형 수익 " + std::to_string(t1) + "배 증가";
    return s;
}

std::string ItemManager::RareDescription(const CardAbility& card) {
    int rate = card.ability.empty() ? 0 : card.ability[0];
    return std::to_string(card.duration) + "초 동안 1초 당 " + std::to_string(rate) + "회 자동 터치";
}

void ItemManager::OpenColorPack() { OpenPackOf(0); }
void ItemManager::OpenRarePack() { OpenPackOf(1); }

void ItemManager::OpenPackOf(int family) {
    bool colour = family == 0;
    if ((colour ? itemData->silverCardAmount : itemData->rareCardPackAmount) <= 0) {
        if (messageManager)
            messageManager->ShowMessage(
                colour ? "컬러 카드팩을 보유하고 있지 않습니다." : "레어 카드팩을 보유하고 있지 않습니다.", 1);
        return;
    }
    // The open buttons are off during an opening; a second call must not open two at once.
    if (opening_[family]) return;
    StartCoroutine(OpenPack(family));
}

engine::Routine ItemManager::OpenPack(int family) {
    bool colour = family == 0;
    auto& imgs = colour ? colorCardPackOpenImgs : rareCardPackOpenImgs;
    auto& anis = colour ? colorPackOpenAni : rarePackOpenAni;
    auto& buttons = colour ? colorOpenButtons : rareOpenButtons;
    engine::Image* result = colour ? colorResultCardImg : rareResultCardImg;
    engine::Text* desc = colour ? colorResultDescText : rareResultDescText;
    const auto& cards = colour ? colorCardAbilities : rareCardAbilities;

    opening_[family] = true;
    if (result) result->gameObject->SetActive(false);
    SetActive(At(imgs, 0), false);
    SetActive(At(imgs, 1), true);
    for (auto* b : buttons)
        if (b) b->interactable = false;
    engine::Animation* opening = At(anis, 0);
    if (opening) {
        if (auto* s = (*opening)[opening->defaultClip]) s->time = 0;
        opening->Play();
    }
    if (cardPackAudio && !cardAudioClips.empty()) cardPackAudio->PlayOneShot(cardAudioClips[0]);

    int drawn = DrawCard(cards, engine::Random::Range(0, 100));
    co_await engine::WaitForClip{opening};

    // The pack is spent and the card given together, after the animation: a restart during
    // it keeps the pack unopened rather than losing it.
    if (colour) {
        ColorPackAmount(itemData->silverCardAmount - 1);
        int32_t& held = ColorCardAmounts()[static_cast<size_t>(drawn)];
        held = SaturatedSum(held, 1);
    } else {
        RarePackAmount(itemData->rareCardPackAmount - 1);
        int32_t& held = RareCardAmounts()[static_cast<size_t>(drawn)];
        held = SaturatedSum(held, 1);
    }
    if (cardPackAudio && cardAudioClips.size() > 1) cardPackAudio->PlayOneShot(cardAudioClips[1]);
    if (static_cast<size_t>(drawn) < cards.size()) {
        const CardAbility& card = cards[static_cast<size_t>(drawn)];
        SetText(desc, colour ? ColorDescription(card) : RareDescription(card));
        if (result) {
            result->sprite = card.cardSprite;
            result->gameObject->SetActive(true);
        }
    }
    if (engine::Animation* reveal = At(anis, 1)) {
        if (auto* s = (*reveal)[reveal->defaultClip]) s->time = 0;
        reveal->Play();
    }
    SetActive(At(imgs, 0), true);
    SetActive(At(imgs, 1), false);
    for (auto* b : buttons)
        if (b) b->interactable = true;
    if (colour) UpdateColorCardText();
    else UpdateRareCardText();
    opening_[family] = false;
}

void ItemManager::SetMenuOn(int menu) {
    switch (menu) {
        case 0: SetActive(cardPackMenu, true); break;
        case 1:
        case 2:
            SetActive(purchaseMenu, true);
            SetActive(At(purchaseTypeObjs, 0), menu == 1);
            SetActive(At(purchaseTypeObjs, 1), menu == 2);
            break;
        case 3:
        case 4: SetActive(At(openCardPackMenus, static_cast<size_t>(menu - 3)), true); break;
        case 5: SetActive(cardHelpMenu, true); break;
        default: break;
    }
}

void ItemManager::SetMenuOff(int menu) {
    switch (menu) {
        case 0: SetActive(cardPackMenu, false); break;
        case 1:
            SetActive(purchaseMenu, false);
            for (auto* o : purchaseTypeObjs) SetActive(o, false);
            break;
        case 3:
        case 4: {
            SetActive(At(openCardPackMenus, static_cast<size_t>(menu - 3)), false);
            engine::Image* result = menu == 3 ? colorResultCardImg : rareResultCardImg;
            if (result) result->gameObject->SetActive(false);
            break;
        }
        case 5: SetActive(cardHelpMenu, false); break;
        default: break;
    }
}
