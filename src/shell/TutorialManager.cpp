#include "shell/TutorialManager.h"

#include <string>

#include "bank/BankManager.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/PlayManager.h"
#include "economy/TouchMoneyManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "shell/MessageManager.h"
#include "shell/UpdateDisplay.h"
#include "state/DataManager.h"
#include "state/LineData.h"
#include "state/PlayData.h"

TutorialManager::TutorialManager() { instance = this; }
TutorialManager::~TutorialManager() {
    if (instance == this) instance = nullptr;
}

namespace {
PlayData* Play() { return PlayManager::instance ? PlayManager::instance->playData.get() : nullptr; }
}  // namespace

bool TutorialManager::NotTutorialPlayed() const { return Play() ? Play()->notTutorialPlayed : false; }
void TutorialManager::NotTutorialPlayed(bool v) {
    if (Play()) Play()->notTutorialPlayed = v;
}
bool TutorialManager::rentTutorialPlayed() const { return Play() ? Play()->rentTutorialPlayed : true; }
void TutorialManager::rentTutorialPlayed(bool v) {
    if (Play()) Play()->rentTutorialPlayed = v;
}
bool TutorialManager::NotBankTutorialPlayed() const { return Play() ? Play()->notBankTutorialPlayed : false; }
void TutorialManager::NotBankTutorialPlayed(bool v) {
    if (Play()) Play()->notBankTutorialPlayed = v;
}

void TutorialManager::AddMoney(unsigned long long amount) {
    if (AssetMoneyCalculator::instance) AssetMoneyCalculator::instance->ArithmeticOperation(amount, 0, true);
}
void TutorialManager::Save() {
    if (DataManager::instance) DataManager::instance->SaveAll();
}
void TutorialManager::Show(const std::vector<engine::GameObject*>& pages, int i, bool on) {
    if (i >= 0 && i < int(pages.size()) && pages[i]) pages[i]->SetActive(on);
}

void TutorialManager::Start() {
    if (bankManager) {
        if (!bankUpdateDisplay) bankUpdateDisplay = bankManager->bankUpdateDisplay;
        if (!bankRegisterMenu) bankRegisterMenu = bankManager->register_Menu;
    }
    if (NotTutorialPlayed()) {
        LineCollection* first = lineManager && !lineManager->lineCollections.empty() ? lineManager->lineCollections[0] : nullptr;
        isFirstBasicTutorial = first && first->lineData && first->lineData->numOfTrain == 0;
        StartTutorial(TutorialType::Basic);
    }
    if (!rentTutorialPlayed() && rentUpdateDisplay) rentUpdateDisplay->onEnable.push_back([this] { CheckRentTutorial(); });
    if (NotBankTutorialPlayed() && bankUpdateDisplay) bankUpdateDisplay->onEnable.push_back([this] { CheckBankTutorial(); });
}

void TutorialManager::StartTutorial(TutorialType t) {
    int g = static_cast<int>(t);
    Show(tutorialgroups, 0, true);
    Show(tutorialgroups, g, true);
    tutorialStep = 0;
    const auto& pages = t == TutorialType::Basic ? basicTutorials : t == TutorialType::Rent ? rentTutorials : bankTutorials;
    for (size_t i = 0; i < pages.size(); ++i) Show(pages, int(i), i == 0);
    if (t == TutorialType::Basic) {
        basicTutorialTouched = 0;
        SetActive(openMainMenuButton, true);
        for (auto* m : basicTutorialMenus) SetActive(m, true);
    }
}

void TutorialManager::CheckRentTutorial() {
    if (!rentTutorialPlayed()) StartTutorial(TutorialType::Rent);
}
void TutorialManager::CheckBankTutorial() {
    if (NotBankTutorialPlayed()) StartTutorial(TutorialType::Bank);
}

void TutorialManager::ProceedBasicTutorial() {
    if (stepping_) return;  // the 0.2-second step to page 2 is under way
    if (tutorialStep == 1) {
        SetActive(openMainMenuButton, false);
        stepping_ = true;
        StartCoroutine(SecondPage());
        return;
    }
    Show(basicTutorials, tutorialStep, false);
    ++tutorialStep;
    if (tutorialStep == 6) {
        Show(basicTutorials, 6, true);
        if (basicTutorialMenus.size() > 1) {
            SetActive(basicTutorialMenus[0], false);
            SetActive(basicTutorialMenus[1], false);
        }
        AddMoney(5000);
    } else if (tutorialStep == 8) {
        Show(basicTutorials, 8, true);
        if (basicTutorialMenus.size() > 2) SetActive(basicTutorialMenus[2], false);
        AddMoney(10000);
    } else if (tutorialStep >= int(basicTutorials.size())) {
        Show(tutorialgroups, 0, false);
        Show(tutorialgroups, 1, false);
        NotTutorialPlayed(false);
        Save();
    } else {
        Show(basicTutorials, tutorialStep, true);
    }
}

engine::Routine TutorialManager::SecondPage() {
    co_await engine::WaitForSeconds{0.2};
    stepping_ = false;
    Show(basicTutorials, 1, false);
    tutorialStep = 2;
    Show(basicTutorials, 2, true);
    FillTrainTexts();
    AddMoney(1300);
}

void TutorialManager::BasicTutoralTouch() {
    ++basicTutorialTouched;
    if (basicTutorialTouched > 10) ProceedBasicTutorial();
}

void TutorialManager::FillTrainTexts() {
    LineCollection* first = lineManager && !lineManager->lineCollections.empty() ? lineManager->lineCollections[0] : nullptr;
    if (!first || !first->priceData || !first->lineData) return;
    int trains = first->lineData->numOfTrain;
    if (trainPriceText) trainPriceText->text = "가격: " + std::to_string(first->priceData->GetTrainPrice(trains).lowUnit) + "$";
    if (trainPassengerText)
        trainPassengerText->text = "승객수 +" + std::to_string(first->priceData->GetTrainPassenger(trains)) + "명";
}

void TutorialManager::BuyTrainTutorial() {
    FillTrainTexts();
    LineCollection* first = lineManager && !lineManager->lineCollections.empty() ? lineManager->lineCollections[0] : nullptr;
    std::uint64_t next = first && first->priceData && first->lineData ? first->priceData->GetTrainPassenger(first->lineData->numOfTrain) : 0;
    // A first-time player keeps buying here until the trains fill the passenger limit.
    if (isFirstBasicTutorial && TouchMoneyManager::CheckLimitValid(next, 0)) return;
    ProceedBasicTutorial();
}

void TutorialManager::ProceedRentTutorial() {
    Show(rentTutorials, tutorialStep, false);
    ++tutorialStep;
    if (tutorialStep >= int(rentTutorials.size())) {
        Show(tutorialgroups, 0, false);
        Show(tutorialgroups, 2, false);
        rentTutorialPlayed(true);
        Save();
    } else {
        Show(rentTutorials, tutorialStep, true);
    }
}

void TutorialManager::ProceedBankTutorial() {
    Show(bankTutorials, tutorialStep, false);
    ++tutorialStep;
    if (tutorialStep == 4) {
        Show(bankTutorials, 4, true);
        SetActive(bankRegisterMenu, false);
    } else if (tutorialStep >= int(bankTutorials.size())) {
        Show(tutorialgroups, 0, false);
        Show(tutorialgroups, 3, false);
        NotBankTutorialPlayed(false);
        Save();
    } else {
        Show(bankTutorials, tutorialStep, true);
    }
}

void TutorialManager::TutorialExit() {
    auto shown = [this](int g) { return g < int(tutorialgroups.size()) && tutorialgroups[g] && tutorialgroups[g]->activeSelf(); };
    if (shown(1)) NotTutorialPlayed(false);
    else if (shown(2)) rentTutorialPlayed(true);
    else if (shown(3)) NotBankTutorialPlayed(false);
    for (auto* g : tutorialgroups) SetActive(g, false);
    for (auto* m : basicTutorialMenus) SetActive(m, false);
    Save();
}

void TutorialManager::ReTutorial() {
    if (!messageManager) return;
    messageManager->OpenCommonCheckMenu("튜토리얼을 다시 하시겠습니까?", "기본 튜토리얼을 다시 진행합니다.", {1, 1, 1, 1},
                                        [this] { StartTutorialAgain(); });
}

void TutorialManager::StartTutorialAgain() {
    NotTutorialPlayed(true);
    Save();
    engine::Application::ReloadScene();
}

void TutorialManager::Register(engine::Registry& reg, int index) {
    const char* c = "TutorialManager";
    reg.FieldList(c, index, "tutorialgroups", tutorialgroups);
    reg.FieldList(c, index, "basicTutorials", basicTutorials);
    reg.FieldList(c, index, "rentTutorials", rentTutorials);
    reg.FieldList(c, index, "bankTutorials", bankTutorials);
    reg.FieldList(c, index, "basicTutorialMenus", basicTutorialMenus);
    reg.FieldSlot(c, index, "openMainMenuButton", openMainMenuButton);
    reg.FieldSlot(c, index, "trainPriceText", trainPriceText);
    reg.FieldSlot(c, index, "trainPassengerText", trainPassengerText);
    reg.FieldSlot(c, index, "rentUpdateDisplay", rentUpdateDisplay);
    reg.Method(c, index, "ProceedBasicTutorial", this, &TutorialManager::ProceedBasicTutorial);
    reg.Method(c, index, "ProceedRentTutorial", this, &TutorialManager::ProceedRentTutorial);
    reg.Method(c, index, "ProceedBankTutorial", this, &TutorialManager::ProceedBankTutorial);
    reg.Method(c, index, "BasicTutoralTouch", this, &TutorialManager::BasicTutoralTouch);
    reg.Method(c, index, "BuyTrainTutorial", this, &TutorialManager::BuyTrainTutorial);
    reg.Method(c, index, "TutorialExit", this, &TutorialManager::TutorialExit);
    reg.Method(c, index, "ReTutorial", this, &TutorialManager::ReTutorial);
    reg.Method(c, index, "StartTutorialAgain", this, &TutorialManager::StartTutorialAgain);
}
