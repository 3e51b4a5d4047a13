#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/CardAbility.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/ItemData.h"

namespace engine {
class Registry;
}
class AssetInfoUpdater;
class TouchEarning;
class MessageManager;
class CompanyReputationManager;

// The item cards: colour cards that multiply the incomes for a while, rare cards that touch
// by themselves, the packs they come in, bought with card points, and the card panels.
// One card runs at a time; nothing of a running card is saved.
class ItemManager : public engine::Behaviour {
public:
    std::shared_ptr<ItemData> itemData = std::make_shared<ItemData>();
    // Designer settings (data/items.json).
    std::vector<CardAbility> colorCardAbilities;
    std::vector<CardAbility> rareCardAbilities;
    std::vector<engine::Button*> colorCardButtons, rareCardButtons;
    std::vector<engine::Text*> colorCardAmountTexts, rareCardAmountTexts;
    std::vector<engine::Text*> colorPackAmountText, rarePackAmountText;
    engine::Text* cardPointText = nullptr;
    engine::Image* cardTimer = nullptr;
    engine::Image* cardTimerImg = nullptr;
    // The running card's time left, on its picture.
    engine::Text* cardTimeLeftText = nullptr;
    engine::GameObject* cardPackMenu = nullptr;
    engine::GameObject* purchaseMenu = nullptr;
    engine::GameObject* cardHelpMenu = nullptr;
    engine::GameObject* purchaseCheckMenu = nullptr;
    std::vector<engine::GameObject*> purchaseTypeObjs;
    std::vector<engine::GameObject*> openCardPackMenus;
    engine::Text* productText = nullptr;
    engine::Text* amountText = nullptr;
    engine::Text* priceText = nullptr;
    std::vector<engine::GameObject*> colorCardPackOpenImgs, rareCardPackOpenImgs;
    std::vector<engine::Animation*> colorPackOpenAni, rarePackOpenAni;
    std::vector<engine::Button*> colorOpenButtons, rareOpenButtons;
    engine::Image* colorResultCardImg = nullptr;
    engine::Text* colorResultDescText = nullptr;
    engine::Image* rareResultCardImg = nullptr;
    engine::Text* rareResultDescText = nullptr;
    engine::AudioSource* cardPackAudio = nullptr;
    std::vector<std::string> cardAudioClips{"card_pack_open.wav", "card_reveal.wav"};
    // The factor on the income per second; 1 while no colour card runs.
    std::uint64_t colorCardTMFactor = 1;
    std::vector<int> purchaseAmounts;
    std::vector<int> colorPackPrices, rarePackPrices;
    bool itemActived = false;
    engine::AudioSource* purchaseAudio = nullptr;
    std::string purchaseClip = "purchase.wav";
    AssetInfoUpdater* assetInfoUpdater = nullptr;
    TouchEarning* touchEarning = nullptr;
    MessageManager* messageManager = nullptr;
    CompanyReputationManager* companyReputationManager = nullptr;
    // The card panel's own pictures and names, the shop's offer texts and the help's card list,
    // all filled from the designer values at start.
    std::vector<engine::Image*> colorCardImgs, rareCardImgs;
    std::vector<engine::Text*> colorCardNameTexts, rareCardNameTexts;
    std::vector<engine::Text*> colorOfferAmountTexts, colorOfferPriceTexts, rareOfferAmountTexts, rareOfferPriceTexts;
    engine::Text* shopPointText = nullptr;
    engine::Text* cardHelpText = nullptr;
    // The countdowns of the timed events (crimes, the peddler); a card pushes each back by its
    // duration so that no event interrupts it.
    std::vector<std::function<void(int seconds)>> postponeEvents;

    void Register(engine::Registry& reg, int index = -1);

    // Properties over the record; a write refreshes the texts that show it.
    std::vector<int32_t>& ColorCardAmounts();
    void ColorCardAmounts(std::vector<int32_t> value);
    std::vector<int32_t>& RareCardAmounts();
    void RareCardAmounts(std::vector<int32_t> value);
    int ColorPackAmount() const { return itemData->silverCardAmount; }
    void ColorPackAmount(int value);
    int RarePackAmount() const { return itemData->rareCardPackAmount; }
    void RarePackAmount(int value);
    int CardPoint() const { return itemData->cardPoint; }
    void CardPoint(int value);
    // A reward of card points; the total stops at the largest it can hold.
    void AddCardPoint(int points);

    void UseColorCard(int card);
    void UseRareCard(int card);
    void OpenColorPackPurchaseCheck(int type);
    void OpenRarePackPurchaseCheck(int type);
    void PurchasePack(bool confirm);
    void OpenColorPack();
    void OpenRarePack();
    void SetMenuOn(int menu);
    void SetMenuOff(int menu);

    // The card a draw r (0..99) gives from a family, and a card's description.
    static int DrawCard(const std::vector<CardAbility>& cards, int r);
    static std::string ColorDescription(const CardAbility& card);
    static std::string RareDescription(const CardAbility& card);

    void Start() override;
    // Repairs the held record and shows its counts and points (at start, and after a cloud load).
    void ShowHeldState();

private:
    engine::Color openColours_[2];  // the open buttons' own colours, kept from the layout
    bool openColoursKept_[2] = {false, false};
    void ShowTimeLeft(float remaining);
    void UpdateColorCardText();
    void UpdateRareCardText();
    void UpdatePackText();
    void UpdatePointText();
    void SetCardButtons(bool interactable);
    void ShowTimer(const std::string& sprite);
    void EndCard();
    void PostponeEvents(int seconds);
    void RepairRecord();
    void FillCardTexts();
    void OpenPackOf(int family);
    // Takes one held card of a family for use, or says why not (null).
    const CardAbility* TakeCard(bool colour, int card);
    engine::Routine ColorTimer(float remaining, float full);
    engine::Routine AutoToucher(float rate, float remaining, float full);
    engine::Routine OpenPack(int family);

    std::uint64_t priorPassengerRandomFactor = 0;
    int purchasePackType = 0;
    int purchaseAmountType = 0;
    bool opening_[2] = {false, false};
};
