#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/LargeVariable.h"
#include "network/StationNameData.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class MessageManager;
class ButtonColorManager;
class PriceData;
class LineConnection;
class LineCollection;
class LineManager;
class LineDataManager;
class UpdateDisplay;

// Station purchase of one line: a whole section at a time from the line map, or one named
// station at a time from the scrolling list. Stations can be bought only in opened sections.
class PurchaseStation : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    MessageManager* messageManager = nullptr;
    engine::GameObject* checkPurchase = nullptr;
    engine::Text* stationName_text = nullptr;
    engine::Text* stationPrice_text = nullptr;
    engine::GameObject* idvCheckPurchase = nullptr;
    engine::Text* idvStationNameText = nullptr;
    engine::Text* idvStationPriceText = nullptr;
    std::vector<engine::Image*> idvEasyPurchaseButtons;
    std::vector<engine::Text*> idvEasyPurchaseNameTexts;
    engine::GameObject* idvContents = nullptr;  // the list's scrolling content; null without a list
    ButtonColorManager* buttonColorManager = nullptr;
    std::vector<engine::Image*> stationImgs;
    std::string stationFileName;
    engine::GameObject* lineMenu = nullptr;
    const PriceData* priceData = nullptr;
    LineConnection* lineConnection = nullptr;
    LineCollection* lineCollection = nullptr;
    LineManager* lineManager = nullptr;
    LineDataManager* lineDataManager = nullptr;
    engine::AudioSource* purchaseSound = nullptr;
    // The dialogs' buy buttons and their notes: they say whether the purchase can happen now
    // (locked, owned, short of money) and what a whole section costs in all.
    engine::Image* checkBuyImg = nullptr;
    engine::Text* checkNote_text = nullptr;
    engine::Image* idvCheckBuyImg = nullptr;
    // The panel's button for the next stations of the opened sections, and its refresh.
    engine::Image* nextBuyImg = nullptr;
    UpdateDisplay* nextUpdateDisplay = nullptr;
    // The map says its prices before any click: the price of a station under the map, and on
    // each section card what its missing stations cost together (or why none can be bought).
    engine::Text* mapPriceText = nullptr;
    std::vector<engine::Text*> sectionCountTexts;

    // Names as read from the designer data; set by the network module before the start step.
    StationNameData loadedNames;

    void Start() override;

    void SetLineMenu(bool onOff);
    void OpenCheck(int section);
    void BuyStation();
    void CancelPurchase();
    void IDVOpenCheck(int index);
    void IDVBuyStation();
    void IDVCancelPurchase();
    void LoadColor();
    // Slots not yet owned in opened sections, in slot order: what single purchases buy next.
    std::vector<int> NextStations() const;
    // Buys the next `wanted` stations as that many single-station purchases would, in one
    // step: one charge, one save, one toast and one sound. Nothing to buy: says what is missing.
    void BuyNextStations(int wanted);
    // The press of the panel's button: the count of the list's ×N switch.
    void BuyChosen();
    void ShowNext();

    // The price of a station while some station of an opened section is missing, else nothing.
    std::optional<LargeVariable> StationNeed() const;

    int TargetSection() const { return targetSection; }
    int TargetIndex() const { return targetIndex; }
    const StationNameData& Names() const { return stationNameData; }
    // Empty when the line has no names or the slot has none.
    std::string StationName(int slot) const;

private:
    void LayOutList();
    bool AnySectionClosed() const;
    void ShowSectionState(int section);
    void ShowMapPrices();
    // What section s still lacks: its missing stations and their price together.
    int MissingIn(int section) const;
    void MarkOwnedColour(int slot);
    std::string PriceText(const char* prefix, const char* suffix) const;

    StationNameData stationNameData;
    int targetSection = -1;
    int targetIndex = -1;
};
