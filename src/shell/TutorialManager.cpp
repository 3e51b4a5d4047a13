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
#include "state/DataManager.h"
#include "state/LineData.h"
#include "state/PlayData.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

TutorialManager::TutorialManager() { instance = this; }
TutorialManager::~TutorialManager() {
    if (instance == this) instance = nullptr;
}

namespace {
PlayData* Play() { return PlayManager::instance ? PlayManager::instance->playData.get() : nullptr; }

// The place in each tutorial and the gifts paid live in the preference store beside the save:
// a relaunch goes on from the page it stopped at, and no gift is paid twice in one game (not by
// a relaunch, a skip or a replay from the options). A new game forgets them.
constexpr const char* kStepKey[] = {"", "tutorialBasicStep", "tutorialRentStep", "tutorialBankStep"};
constexpr const char* kGrantsKey = "tutorialGrants";     // bit per gift below
constexpr const char* kFirstKey = "tutorialBasicFirst";  // the basic tutorial began with no train
struct Grant {
    int step;  // paid on reaching this page
    int bit;
    unsigned long long amount;
};
constexpr Grant kGrants[] = {{2, 1, 1300}, {6, 2, 5000}, {8, 4, 10000}};

engine::PlayerPrefs& Prefs() { return engine::Engine::Get().prefs(); }

std::string MoneyText(unsigned long long amount) {
    std::string low, high;
    PlayManager::ArrangeUnit(amount, 0, low, high, false);
    return high + low + "$";
}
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

void TutorialManager::ForgetProgress() {
    for (int t = 1; t <= 3; ++t) Prefs().DeleteKey(kStepKey[t]);
    Prefs().DeleteKey(kGrantsKey);
    Prefs().DeleteKey(kFirstKey);
    Prefs().Save();
}

void TutorialManager::KeepStep(TutorialType t) const { Prefs().SetInt(kStepKey[static_cast<int>(t)], tutorialStep); }

unsigned long long TutorialManager::UnpaidGrants() const {
    const int paid = Prefs().GetInt(kGrantsKey, 0);
    unsigned long long sum = 0;
    for (const Grant& g : kGrants)
        if (!(paid & g.bit)) sum += g.amount;
    return sum;
}

// Marked paid before the money is added, and saved with it: a cut-short process loses at worst
// one gift, and never pays one twice.
void TutorialManager::PayGrantsUpTo(int step) {
    int paid = Prefs().GetInt(kGrantsKey, 0);
    bool any = false;
    for (const Grant& g : kGrants) {
        if (g.step > step || (paid & g.bit)) continue;
        paid |= g.bit;
        Prefs().SetInt(kGrantsKey, paid);
        AddMoney(g.amount);
        any = true;
    }
    if (any) Save();
}

void TutorialManager::Start() {
    if (DataManager::instance && DataManager::instance->startedNewGame()) ForgetProgress();
    if (bankManager) {
        if (!bankUpdateDisplay) bankUpdateDisplay = bankManager->bankUpdateDisplay;
        if (!bankRegisterMenu) bankRegisterMenu = bankManager->register_Menu;
    }
    if (NotTutorialPlayed()) {
        LineCollection* first =
            lineManager && !lineManager->lineCollections.empty() ? lineManager->lineCollections[0] : nullptr;
        isFirstBasicTutorial = first && first->lineData && first->lineData->numOfTrain == 0;
        // Resumed: as it was when the tutorial began, not as the trains bought since make it.
        if (Prefs().GetInt(kStepKey[1], 0) > 0 && Prefs().HasKey(kFirstKey))
            isFirstBasicTutorial = Prefs().GetInt(kFirstKey) != 0;
        else Prefs().SetInt(kFirstKey, isFirstBasicTutorial ? 1 : 0);
        StartTutorial(TutorialType::Basic);
    }
    if (!rentTutorialPlayed() && rentUpdateDisplay)
        rentUpdateDisplay->onEnable.push_back([this] { CheckRentTutorial(); });
    if (NotBankTutorialPlayed() && bankUpdateDisplay)
        bankUpdateDisplay->onEnable.push_back([this] { CheckBankTutorial(); });
}

void TutorialManager::StartTutorial(TutorialType t) {
    int g = static_cast<int>(t);
    Show(tutorialgroups, 0, true);
    Show(tutorialgroups, g, true);
    tutorialStep = 0;
    const auto& pages = t == TutorialType::Basic  ? basicTutorials
                        : t == TutorialType::Rent ? rentTutorials
                                                  : bankTutorials;
    for (size_t i = 0; i < pages.size(); ++i) Show(pages, int(i), i == 0);
    if (t == TutorialType::Basic) {
        basicTutorialTouched = 0;
        stepping_ = false;
        SetActive(openMainMenuButton, true);
        for (auto* m : basicTutorialMenus) SetActive(m, true);
    }
    const int saved = Prefs().GetInt(kStepKey[g], 0);
    if (saved > 0 && saved < int(pages.size())) GoTo(t, saved);
}

// Straight to a page of a tutorial under way, with what the pages before it did.
void TutorialManager::GoTo(TutorialType t, int step) {
    const auto& pages = t == TutorialType::Basic  ? basicTutorials
                        : t == TutorialType::Rent ? rentTutorials
                                                  : bankTutorials;
    Show(pages, tutorialStep, false);
    tutorialStep = step;
    Show(pages, step, true);
    if (t == TutorialType::Basic) {
        if (step >= 2) {
            SetActive(openMainMenuButton, false);
            FillTrainTexts();
        }
        for (size_t i = 0; i < basicTutorialMenus.size() && i < 3; ++i)
            if (step >= (i < 2 ? 6 : 8)) SetActive(basicTutorialMenus[i], false);
        PayGrantsUpTo(step);
    } else if (t == TutorialType::Bank && step >= 4) {
        SetActive(bankRegisterMenu, false);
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
    if (tutorialStep >= int(basicTutorials.size())) {
        Show(tutorialgroups, 0, false);
        Show(tutorialgroups, 1, false);
        NotTutorialPlayed(false);
        tutorialStep = 0;
        KeepStep(TutorialType::Basic);
        Save();
        return;
    }
    KeepStep(TutorialType::Basic);
    if (tutorialStep == 6) {
        Show(basicTutorials, 6, true);
        if (basicTutorialMenus.size() > 1) {
            SetActive(basicTutorialMenus[0], false);
            SetActive(basicTutorialMenus[1], false);
        }
        PayGrantsUpTo(6);
    } else if (tutorialStep == 8) {
        Show(basicTutorials, 8, true);
        if (basicTutorialMenus.size() > 2) SetActive(basicTutorialMenus[2], false);
        PayGrantsUpTo(8);
    } else {
        Show(basicTutorials, tutorialStep, true);
    }
}

engine::Routine TutorialManager::SecondPage() {
    co_await engine::WaitForSeconds{0.2};
    stepping_ = false;
    Show(basicTutorials, 1, false);
    tutorialStep = 2;
    KeepStep(TutorialType::Basic);
    Show(basicTutorials, 2, true);
    PayGrantsUpTo(2);
    FillTrainTexts();
}

void TutorialManager::BasicTutoralTouch() {
    ++basicTutorialTouched;
    if (basicTutorialTouched > 10) ProceedBasicTutorial();
}

void TutorialManager::FillTrainTexts() {
    LineCollection* first =
        lineManager && !lineManager->lineCollections.empty() ? lineManager->lineCollections[0] : nullptr;
    if (!first || !first->priceData || !first->lineData) return;
    int trains = first->lineData->numOfTrain;
    if (trainPriceText)
        trainPriceText->text = "가격: " + std::to_string(first->priceData->GetTrainPrice(trains).lowUnit) + "$";
    if (trainPassengerText)
        trainPassengerText->text = "승객수 +" + std::to_string(first->priceData->GetTrainPassenger(trains)) + "명";
}

void TutorialManager::BuyTrainTutorial() {
    FillTrainTexts();
    LineCollection* first =
        lineManager && !lineManager->lineCollections.empty() ? lineManager->lineCollections[0] : nullptr;
    std::uint64_t next = first && first->priceData && first->lineData
                             ? first->priceData->GetTrainPassenger(first->lineData->numOfTrain)
                             : 0;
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
        tutorialStep = 0;
        KeepStep(TutorialType::Rent);
        Save();
    } else {
        KeepStep(TutorialType::Rent);
        Show(rentTutorials, tutorialStep, true);
    }
}

void TutorialManager::ProceedBankTutorial() {
    Show(bankTutorials, tutorialStep, false);
    ++tutorialStep;
    if (tutorialStep >= int(bankTutorials.size())) {
        Show(tutorialgroups, 0, false);
        Show(tutorialgroups, 3, false);
        NotBankTutorialPlayed(false);
        tutorialStep = 0;
        KeepStep(TutorialType::Bank);
        Save();
        return;
    }
    KeepStep(TutorialType::Bank);
    Show(bankTutorials, tutorialStep, true);
    if (tutorialStep == 4) SetActive(bankRegisterMenu, false);
}

namespace {
bool GroupShown(const std::vector<engine::GameObject*>& groups, int g) {
    return g < int(groups.size()) && groups[g] && groups[g]->activeSelf();
}
}  // namespace

void TutorialManager::TutorialExit() {
    if (!messageManager) {
        SkipTutorial();
        return;
    }
    std::string message;
    if (GroupShown(tutorialgroups, 1)) {
        const unsigned long long unpaid = UnpaidGrants();
        message = unpaid > 0 ? "남은 시작 선물 " + MoneyText(unpaid) +
                                   "는 지금 드려요.\n튜토리얼은 설정에서 다시 볼 수 있습니다."
                             : "튜토리얼은 설정에서 다시 볼 수 있습니다.";
    } else if (GroupShown(tutorialgroups, 2)) {
        message = "임대 안내를 마칩니다. 도움말에서 다시 읽을 수 있어요.";
    } else if (GroupShown(tutorialgroups, 3)) {
        message = "은행 안내를 마칩니다. 도움말에서 다시 읽을 수 있어요.";
    } else {
        return;
    }
    messageManager->OpenCommonCheckMenu("튜토리얼을 건너뛸까요?", message, {1, 1, 1, 1}, [this] { SkipTutorial(); });
}

void TutorialManager::SkipTutorial() {
    if (GroupShown(tutorialgroups, 1)) {
        NotTutorialPlayed(false);
        Prefs().SetInt(kStepKey[1], 0);
        PayGrantsUpTo(int(basicTutorials.size()));
    } else if (GroupShown(tutorialgroups, 2)) {
        rentTutorialPlayed(true);
        Prefs().SetInt(kStepKey[2], 0);
    } else if (GroupShown(tutorialgroups, 3)) {
        NotBankTutorialPlayed(false);
        Prefs().SetInt(kStepKey[3], 0);
    }
    for (auto* g : tutorialgroups) SetActive(g, false);
    for (auto* m : basicTutorialMenus) SetActive(m, false);
    Save();
}

void TutorialManager::ReTutorial() {
    if (!messageManager) return;
    messageManager->OpenCommonCheckMenu("튜토리얼을 다시 하시겠습니까?", "기본 튜토리얼을 다시 진행합니다.",
                                        {1, 1, 1, 1}, [this] { StartTutorialAgain(); });
}

void TutorialManager::StartTutorialAgain() {
    NotTutorialPlayed(true);
    Prefs().SetInt(kStepKey[1], 0);
    Save();
    engine::Application::ReloadScene();
}

void TutorialManager::Register(engine::Registry& reg, int index) {
    const char* c = "TutorialManager";
    METRO_FIELD_LIST(reg, c, index, tutorialgroups);
    METRO_FIELD_LIST(reg, c, index, basicTutorials);
    METRO_FIELD_LIST(reg, c, index, rentTutorials);
    METRO_FIELD_LIST(reg, c, index, bankTutorials);
    METRO_FIELD_LIST(reg, c, index, basicTutorialMenus);
    METRO_FIELD(reg, c, index, openMainMenuButton);
    METRO_FIELD(reg, c, index, trainPriceText);
    METRO_FIELD(reg, c, index, trainPassengerText);
    METRO_FIELD(reg, c, index, rentUpdateDisplay);
    METRO_METHOD(reg, c, index, ProceedBasicTutorial);
    METRO_METHOD(reg, c, index, ProceedRentTutorial);
    METRO_METHOD(reg, c, index, ProceedBankTutorial);
    METRO_METHOD(reg, c, index, BasicTutoralTouch);
    METRO_METHOD(reg, c, index, BuyTrainTutorial);
    METRO_METHOD(reg, c, index, TutorialExit);
    METRO_METHOD(reg, c, index, SkipTutorial);
    METRO_METHOD(reg, c, index, ReTutorial);
    METRO_METHOD(reg, c, index, StartTutorialAgain);
}
