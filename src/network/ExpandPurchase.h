#pragma once
#include <functional>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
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
class SettingManager;
class UpdateDisplay;

// Expansion tickets of one line: each opens a section (on line 2 one ticket opens them all).
// A line's tickets are on sale only while the line before it runs at least 100 trains.
class ExpandPurchase : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    MessageManager* messageManager = nullptr;
    ButtonColorManager* buttonColorManager = nullptr;
    engine::GameObject* lineMenu = nullptr;
    engine::GameObject* sectionGroup = nullptr;
    std::vector<engine::GameObject*> sectionImgs;
    std::vector<engine::GameObject*> LessTrainImages;
    std::vector<engine::Text*> sectionPriceTexts;
    std::vector<engine::Button*> purchaseButtons;
    const PriceData* priceData = nullptr;
    LineCollection* lineCollection = nullptr;
    LineManager* lineManager = nullptr;
    LineDataManager* lineDataManager = nullptr;
    SettingManager* buttonOption = nullptr;
    UpdateDisplay* expandUpdateDisplay = nullptr;
    engine::AudioSource* purchaseSound = nullptr;

    // Trains the line before must run for this line's tickets to be on sale.
    static constexpr int kTrainsBeforeNextLine = 100;

    // The player's backup-recommendation setting (the settings manager answers through
    // buttonOption's property); on when nobody answers, as a new game's setting is.
    std::function<bool()> backupRecommend;
    // Opens the cloud menu, which the first expansion unlocks (the cloud sits above the lines).
    std::function<void()> openCloud;

    void Start() override;

    void SetLineMenu(bool onOff);
    void OpenSection(int section);
    void CheckConfirm(bool accept);
    void SetQualification();
    // Whether this line's tickets can be bought at all: the line before runs enough trains.
    bool Qualified() const;
    void OpenCloud();
    void SetSectionPriceTexts();

    int TargetSection() const { return targetSection; }

private:
    void BuyExpand();
    static void Show(const std::vector<engine::GameObject*>& v, int i, bool on);

    int targetSection = -1;
};
