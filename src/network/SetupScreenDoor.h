#pragma once
#include <functional>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class MessageManager;
class ButtonColorManager;
class PriceData;
class LineCollection;
class LineManager;
class LineDataManager;
class CompanyReputationManager;
class UpdateDisplay;

// Platform screen doors of one line, installed once per section whose stations are all owned;
// they raise the company's reputation. Line 4's first screen doors also give the station scene
// its screen-door platform.
class SetupScreenDoor : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* CheckMenu = nullptr;  // the shared confirmation dialog
    engine::GameObject* sectionGroup = nullptr;
    std::vector<engine::GameObject*> sectionImgs;  // per section: highlight while confirming
    engine::Text* sectionText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* pointText = nullptr;
    std::vector<engine::Text*> sectionPriceTexts;  // per section: the price label on the map
    MessageManager* messageManager = nullptr;
    ButtonColorManager* buttonColorManager = nullptr;
    const PriceData* priceData = nullptr;
    LineCollection* lineCollection = nullptr;
    LineManager* lineManager = nullptr;
    LineDataManager* lineDataManager = nullptr;
    CompanyReputationManager* company_Reputation_Controller = nullptr;
    // Switches the station platform to its screen-door look (the station scene sits above the lines).
    std::function<void()> screenDoorLook;
    engine::GameObject* lineMenu = nullptr;
    engine::AudioSource* purchaseSound = nullptr;
    UpdateDisplay* screenDoorUpdateDisplay = nullptr;

    void Start() override;

    void SetLineMenu(bool onOff);
    void OpenCheck(int section);
    void ScreenDoorPurchase();
    void CloseScreenDoor();
    void SetSectionPriceTexts();

    int TargetSection() const { return targetSection; }

private:
    void SetHighlight(int section, bool on);
    int SectionCount() const;

    int targetSection = 0;
};
