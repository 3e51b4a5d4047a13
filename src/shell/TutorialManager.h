#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class MessageManager;
class LineManager;
class UpdateDisplay;
class BankManager;

enum class TutorialType { Basic = 1, Rent = 2, Bank = 3 };

// The guided tutorials: the basic one at the first launch, the rent and bank ones the first
// time their panels open. Pages are laid over the screen; each points at what it explains.
class TutorialManager : public engine::Behaviour {
public:
    METRO_CLASS_VALUE(TutorialManager, TutorialManager*, instance, nullptr);
    void Register(engine::Registry& reg, int index = -1);

    std::vector<engine::GameObject*> tutorialgroups;  // 0 the common overlay, 1..3 by TutorialType
    std::vector<engine::GameObject*> basicTutorials, rentTutorials, bankTutorials;
    std::vector<engine::GameObject*> basicTutorialMenus;
    engine::GameObject* openMainMenuButton = nullptr;
    engine::Text* trainPriceText = nullptr;
    engine::Text* trainPassengerText = nullptr;
    engine::GameObject* bankRegisterMenu = nullptr;
    MessageManager* messageManager = nullptr;
    LineManager* lineManager = nullptr;
    UpdateDisplay* rentUpdateDisplay = nullptr;
    UpdateDisplay* bankUpdateDisplay = nullptr;
    // The bank panel's refresh and registration menu are read from here at start (its layout binds them).
    BankManager* bankManager = nullptr;
    int tutorialStep = 0;

    bool NotTutorialPlayed() const;
    void NotTutorialPlayed(bool v);
    bool rentTutorialPlayed() const;
    void rentTutorialPlayed(bool v);
    bool NotBankTutorialPlayed() const;
    void NotBankTutorialPlayed(bool v);

    void ProceedBasicTutorial();
    void ProceedRentTutorial();
    void ProceedBankTutorial();
    void BasicTutoralTouch();
    void BuyTrainTutorial();
    // The skip control: asks first; the answer runs SkipTutorial.
    void TutorialExit();
    // Marks the shown tutorial done; skipping the basic one still pays its gifts not yet paid.
    void SkipTutorial();
    void ReTutorial();
    void StartTutorialAgain();
    void CheckRentTutorial();
    void CheckBankTutorial();
    void StartTutorial(TutorialType t);

    int basicTouches() const { return basicTutorialTouched; }
    // The basic tutorial's gifts still unpaid in this game (skipping pays them).
    unsigned long long UnpaidGrants() const;

    TutorialManager();
    ~TutorialManager() override;
    void Start() override;

private:
    engine::Routine SecondPage();
    void FillTrainTexts();
    void GoTo(TutorialType t, int step);
    void KeepStep(TutorialType t) const;
    void PayGrantsUpTo(int step);
    static void ForgetProgress();
    static void AddMoney(unsigned long long amount);
    static void Save();
    static void Show(const std::vector<engine::GameObject*>& pages, int i, bool on);
    static void SetActive(engine::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    }

    int basicTutorialTouched = 0;
    bool isFirstBasicTutorial = false;
    bool stepping_ = false;
};
