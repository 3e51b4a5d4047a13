/*
 * Lowers the station's sanitation value as time passes and turns it into a condition number, texts
 * and an animated picture. The value itself lives in the company data behind
 * company_Reputation_Controller; this class holds just the condition and the picture state. Start
 * brings the saved value into range and launches Fall, which waits, subtracts and calls
 * UpdateText. UpdateText goes through CheckSanitory, which picks the condition, and setting the
 * condition restarts the picture coroutine.
 */
#include "company/condition_Sanitory_Controller.h"

#include <string>

#include "company/Caution_Image_Controller.h"
#include "company/ConditionDecay.h"
#include "economy/CompanyReputationManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"
#include "ui/UpdateDisplay.h"

namespace {
// Waits are in seconds and falls in points; each pair is the bounds handed to DrawBetween.
struct Tier {
    int waitLo, waitHi, fallLo, fallHi;
};
// Indexed by ConditionDecayTier(), which must stay within 0 to 2. Later rows wait less and fall
// further.
constexpr Tier kTiers[] = {{60, 85, 0, 3}, {55, 70, 2, 4}, {45, 60, 3, 6}};
}  // namespace

int condition_Sanitory_Controller::SanitoryValue() const {
    return company_Reputation_Controller ? company_Reputation_Controller->companyData->averageSanitoryCondition : 0;
}

// Stores the value unclamped, and leaves condition and texts as they were until CheckSanitory or
// UpdateText runs.
void condition_Sanitory_Controller::SanitoryValue(int value) {
    if (company_Reputation_Controller) company_Reputation_Controller->companyData->averageSanitoryCondition = value;
}

void condition_Sanitory_Controller::Condition(int value) {
    condition_ = value;
    SetSanitoryImage();
}

void condition_Sanitory_Controller::Register(engine::Registry& reg, int index) {
    const std::string c = "condition_Sanitory_Controller";
    METRO_FIELD(reg, c, index, Average_text);
    METRO_FIELD(reg, c, index, Condition_text);
    METRO_FIELD(reg, c, index, ChangedRep_text);
    METRO_FIELD_LIST(reg, c, index, dirtyImgs);
    METRO_FIELD_LIST(reg, c, index, cleanImgs);
    METRO_FIELD(reg, c, index, conditionSanitoryUpdateDisplay);
    METRO_METHOD(reg, c, index, UpdateText);
    METRO_METHOD(reg, c, index, CheckSanitory);
    reg.AddHandler(c, index, "SanitoryValue", 1,
                   [this](const std::vector<engine::Arg>& a) { SanitoryValue(engine::Registry::Convert<int>(a[0])); });
}

int condition_Sanitory_Controller::DrawWait() {
    const Tier& t = kTiers[ConditionDecayTier()];
    return DrawBetween(t.waitLo, t.waitHi);
}

int condition_Sanitory_Controller::DrawFall() {
    const Tier& t = kTiers[ConditionDecayTier()];
    return DrawBetween(t.fallLo, t.fallHi);
}

void condition_Sanitory_Controller::Start() {
    int v = SanitoryValue();
    // A value outside the range matches no band in CheckSanitory, which would then leave condition
    // and texts untouched.
    if (v < -100 || v > 100) {
        int fixed = v < -100 ? -100 : 100;
        StateRepairs::Note("sanitation: saved value " + std::to_string(v) + " is out of range; using " +
                           std::to_string(fixed));
        SanitoryValue(fixed);
    }
    if (conditionSanitoryUpdateDisplay)
        conditionSanitoryUpdateDisplay->onEnableUpdate.push_back([this] { UpdateText(); });
    StartCoroutine(Fall());
    CheckSanitory();
}

engine::Routine condition_Sanitory_Controller::Fall() {
    while (true) {
        co_await engine::WaitForSeconds{static_cast<double>(DrawWait())};
        if (SanitoryValue() > -100) {
            // The result is held at the bottom of the range: -98 with a draw of 5 gives -103,
            // stored as -100.
            int v = SanitoryValue() - DrawFall();
            SanitoryValue(v < -100 ? -100 : v);
        }
        UpdateText();
    }
}

void condition_Sanitory_Controller::UpdateText() {
    CheckSanitory();
    if (Average_text) Average_text->text = std::to_string(SanitoryValue()) + "점";
    if (ChangedRep_text) ChangedRep_text->text = "변경된 고객 만족도: 0P";
}

void condition_Sanitory_Controller::CheckSanitory() {
    const int v = SanitoryValue();
    const char* text = nullptr;
    int c = 0;
    // The bands meet without gaps from -100 to 100, so -41 is condition 1 and -40 is condition 2.
    if (v >= -100 && v <= -41) c = 1, text = "상태: 역겨움";
    else if (v >= -40 && v <= -1) c = 2, text = "상태: 더러움";
    else if (v >= 0 && v <= 50) c = 3, text = "상태: 평범함";
    else if (v >= 51 && v <= 80) c = 4, text = "상태: 깨끗함";
    else if (v >= 81 && v <= 100) c = 5, text = "상태: 아주 깔끔함";
    if (!text) return;
    if (Condition_text) Condition_text->text = text;
    // Set before the two calls below, so Condition() already returns the new band while they run.
    Condition(c);
    if (company_Reputation_Controller) company_Reputation_Controller->RenewReputation();
    if (caution) caution->Refresh();
}

void condition_Sanitory_Controller::SetSanitoryImage() {
    // The old loop is stopped first; two running loops would both flip currentIndex_ and fight
    // over the same frames.
    StopCoroutine(cSetSanitoryImage_);
    cSetSanitoryImage_ = StartCoroutine(SanitoryImage());
}

void condition_Sanitory_Controller::Show(std::vector<engine::GameObject*>& frames, int i, bool on) {
    if (i >= 0 && static_cast<size_t>(i) < frames.size() && frames[static_cast<size_t>(i)])
        frames[static_cast<size_t>(i)]->SetActive(on);
}

engine::Routine condition_Sanitory_Controller::SanitoryImage() {
    while (true) {
        co_await engine::WaitForSeconds{0.8};
        if (condition_ == 1 || condition_ == 2) {
            Show(cleanImgs, 0, false);
            Show(cleanImgs, 1, false);
            Show(dirtyImgs, currentIndex_, false);
            // Flips between 0 and 1, so the frame just hidden gives way to the other one.
            currentIndex_ = 1 - currentIndex_;
            Show(dirtyImgs, currentIndex_, true);
        } else if (condition_ == 3) {
            for (int i = 0; i < 2; ++i) {
                Show(cleanImgs, i, false);
                Show(dirtyImgs, i, false);
            }
            break;
        } else if (condition_ == 4 || condition_ == 5) {
            Show(cleanImgs, currentIndex_, false);
            currentIndex_ = 1 - currentIndex_;
            Show(cleanImgs, currentIndex_, true);
            Show(dirtyImgs, 0, false);
            Show(dirtyImgs, 1, false);
        }
    }
    // Reached through the break for condition 3, which needs no animation; clearing the handle
    // keeps it from naming a finished coroutine.
    cSetSanitoryImage_ = {};
}
