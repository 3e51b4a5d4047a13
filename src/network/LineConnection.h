#pragma once
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class ButtonColorManager;
class MessageManager;
class PriceData;
class LineCollection;
class LineManager;
class LineDataManager;
class UpdateDisplay;

// Connections of one line: a section whose stations are all owned can be connected once,
// which raises the income per second for good by the section's connection income.
class LineConnection : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* checkMenu = nullptr;  // the shared confirmation dialog
    engine::GameObject* sectionGroup = nullptr;
    std::vector<engine::GameObject*> sectionImages;  // per section: highlight while confirming
    engine::Text* section_text = nullptr;
    engine::Text* price_text = nullptr;
    engine::Text* passenger_text = nullptr;
    std::vector<engine::Text*> sectionPriceTexts;  // per section: the price label on the map
    std::vector<engine::Text*> sectionGainTexts;   // per section: its size and the income it adds
    engine::GameObject* lineMenu = nullptr;
    ButtonColorManager* buttonColorManager = nullptr;
    MessageManager* messageManager = nullptr;
    const PriceData* priceData = nullptr;
    LineCollection* lineCollection = nullptr;
    LineManager* lineManager = nullptr;
    LineDataManager* lineDataManager = nullptr;
    UpdateDisplay* connectionUpdateDisplay = nullptr;
    engine::AudioSource* purchaseSound = nullptr;

    void Start() override;

    void SetLineMenu(bool onOff);
    void OpenConnectionCheck(int sectionIndex);
    void ConnectLine();
    void CloseCheck();
    // Recomputes which sections have every station owned.
    void CheckHasAllStations();
    void SetSectionPriceTexts();

    int TargetSection() const { return targetSection; }

private:
    void SetHighlight(int section, bool on);
    int SectionCount() const;

    int targetSection = 0;
};
