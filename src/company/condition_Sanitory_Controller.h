#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class Caution_Image_Controller;
class CompanyReputationManager;
class UpdateDisplay;

// The sanitation value (-100 to 100), its condition 1-5, its fall over time, the condition
// texts and the station's dirty or clean pictures.
class condition_Sanitory_Controller : public engine::Behaviour {
public:
    CompanyReputationManager* company_Reputation_Controller = nullptr;
    engine::Text* Average_text = nullptr;
    engine::Text* Condition_text = nullptr;
    engine::Text* ChangedRep_text = nullptr;
    std::vector<engine::GameObject*> dirtyImgs;  // the two frames of the dirty station
    std::vector<engine::GameObject*> cleanImgs;  // the two frames of the clean station
    UpdateDisplay* conditionSanitoryUpdateDisplay = nullptr;
    Caution_Image_Controller* caution = nullptr;

    int Condition() const { return condition_; }
    // Also restarts the picture loop.
    void Condition(int value);
    int SanitoryValue() const;
    void SanitoryValue(int value);

    void Register(engine::Registry& reg, int index = -1);
    void Start() override;

    void UpdateText();
    void CheckSanitory();
    void SetSanitoryImage();

private:
    engine::Routine Fall();
    engine::Routine SanitoryImage();
    static int DrawWait();
    static int DrawFall();
    void Show(std::vector<engine::GameObject*>& frames, int i, bool on);

    int condition_ = 0;
    int currentIndex_ = 0;
    engine::Coroutine cSetSanitoryImage_;
};
