#include "economy/LevelManager.h"
#include "ui/SoundBoard.h"

#include <algorithm>
#include <climits>
#include <string>

#include "economy/AssetInfoUpdater.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"

namespace {
float At(const std::vector<float>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0f;
}
}  // namespace

LevelManager::LevelManager()
    : expRatio{0.03f, 0.05f, 0.07f, 0.08f, 0.09f, 0.10f, 0.12f, 0.13f, 0.15f, 0.18f},
      requiredTouch(26, 1000),
      lowLevelBonus{0.5f, 1.0f, 2.0f, 3.0f, 5.0f} {}

int LevelManager::CurrentLine() const { return recentlyOpenedLine ? recentlyOpenedLine() : 0; }

int LevelManager::RequiredExp() const {
    if (requiredTouch.empty()) return 1;
    // A damaged level outside 1..MaxLevel is read at the nearest end rather than past the tables.
    int level = std::clamp(levelData->level, 1, MaxLevel());
    int p = (level - 1) % 10;
    int b = (level - 1) / 10;
    float touches = At(expRatio, p) * static_cast<float>(requiredTouch[static_cast<size_t>(b)]) * requireTouchRatio;
    int required = expProvision * static_cast<int>(touches);
    // A level that needs nothing would level up for ever on one touch.
    return required > 0 ? required : 1;
}

float LevelManager::RevenueMagnification() const {
    int level = levelData->level;
    float s = revenueMagnificationPerLine;
    if (level <= 1) return 1.0f;
    if (level == 2) return 1.0031f + At(expRatio, 1) * s;
    float sum = 0.0f;
    // A level that closes a band keeps all ten of its shares, so a level-up never lowers income.
    int shares = level % 10 == 0 ? 10 : level % 10;
    for (int i = 0; i < shares; ++i) sum += At(expRatio, i) * s;
    return 1.0f + s * static_cast<float>((level - 1) / 10) + sum;  // NOLINT(bugprone-integer-division): whole bands
}

void LevelManager::AddExp() {
    int level = levelData->level;
    if (level >= MaxLevel()) return;
    int a = CurrentLine();
    int gain;
    if (level > a * 10 && level <= a * 10 + 10) {
        gain = expProvision;
    } else if (level > a * 10 + 10) {
        gain = expProvision / 10;
    } else {
        int k = a - (level - 1) / 10 - 1;
        float f = k >= 5 ? At(lowLevelBonus, 4) : At(lowLevelBonus, k);
        gain = static_cast<int>((f + 1.0f) * static_cast<float>(expProvision));
    }
    int required = RequiredExp();
    int exp = levelData->exp;
    // Added in 64 bits: the sum never wraps, whatever the record held.
    auto sum = static_cast<int>(std::min<long long>(static_cast<long long>(exp) + gain, INT_MAX));
    QueueBarMove({static_cast<float>(exp), static_cast<float>(std::min(sum, required)), static_cast<float>(required)});
    Exp(sum);
}

void LevelManager::Exp(int value) {
    if (value < RequiredExp()) levelData->exp = value;
    else LevelUp(value);
    UpdateLevelInfo();
}

void LevelManager::LevelUp(int value) {
    int r = RequiredExp();
    QueueBarMove({static_cast<float>(r), 0.0f, static_cast<float>(r)});
    levelData->level += 1;
    // The level multiplies the income per second: its text must not keep the old amount.
    if (AssetInfoUpdater::instance) AssetInfoUpdater::instance->UpdateTimeMoneyText();
    if (levelUpAni) {
        if (auto* state = (*levelUpAni)[levelUpAni->defaultClip]) state->time = 0;
        levelUpAni->Play();
    }
    SoundBoard::LevelUp();
    if (levelData->level >= MaxLevel()) {
        Exp(0);
        return;
    }
    QueueBarMove({0.0f, static_cast<float>(value - r), static_cast<float>(RequiredExp())});
    Exp(value - r);
}

void LevelManager::UpdateLevelInfo() {
    if (levelInfoText) {
        float percent = static_cast<float>(levelData->exp) * 100.0f / static_cast<float>(RequiredExp());
        levelInfoText->text.clear();
        NumberFormat::AppendFormat(levelInfoText->text, "Lv.{0} ({1:0.00}%)", levelData->level, percent);
    }
    if (!isExpSliderMoving) StartNextBarMove();
}

// A rise that continues the one waiting last on the same bar joins it: fast touching would
// otherwise queue one movement a touch, and the bar would lag seconds behind the text.
void LevelManager::QueueBarMove(ExpSliderItem item) {
    if (!expSliderQueue.empty()) {
        ExpSliderItem& last = expSliderQueue.back();
        if (last.max == item.max && last.from <= last.to && item.from <= item.to && last.to == item.from) {
            last.to = item.to;
            return;
        }
    }
    expSliderQueue.push_back(item);
}

void LevelManager::StartNextBarMove() {
    if (expSliderQueue.empty() || !levelExpSlider) {
        isExpSliderMoving = false;
        if (!levelExpSlider) expSliderQueue.clear();
        return;
    }
    ExpSliderItem item = expSliderQueue.front();
    expSliderQueue.pop_front();
    isExpSliderMoving = true;
    if (!StartCoroutine(MoveExpSlider(item))) isExpSliderMoving = false;
}

engine::Routine LevelManager::MoveExpSlider(ExpSliderItem item) {
    engine::Slider& bar = *levelExpSlider;
    while (true) {
        co_await engine::WaitForSeconds{0};
        if (bar.maxValue != item.max) bar.maxValue = item.max;
        auto dt = static_cast<float>(engine::Time::deltaTime());
        if (item.from < item.to) {
            float speed;
            float span = item.to - item.from;
            if (expSliderQueue.size() > 30) speed = gageSpeed * span * 5;
            else if (expSliderQueue.size() > 15) speed = gageSpeed * span * 2;
            else {
                speed = gageSpeed * span;
                if (bar.value() - item.from > span * 0.9f) speed *= 0.5f;
            }
            bar.SetValue(std::min(bar.value() + dt * speed, item.to));
            if (bar.value() != item.to && bar.value() != bar.maxValue) continue;
        } else if (item.from > item.to) {
            float speed = item.from - item.to;
            if (bar.value() / (item.from + item.to) * 100.0f <= 10.0f) speed *= 0.5f;
            bar.SetValue(std::max(bar.value() - dt * speed, item.to));
            if (bar.value() != item.to && bar.value() != bar.minValue) continue;
        } else {
            // A level-up landing exactly on the boundary queues 0 -> 0. Stopping here would leave
            // the rest of the queue waiting for the next touch, the bar contradicting the text.
            bar.SetValue(item.from);
        }
        break;
    }
    StartNextBarMove();
}

void LevelManager::Start() { ShowHeldState(); }

void LevelManager::ShowHeldState() {
    if (levelData->level < 1 || levelData->level > MaxLevel() || levelData->exp < 0 ||
        levelData->exp >= RequiredExp()) {
        StateRepairs::Note("level record out of range (level " + std::to_string(levelData->level) + ", exp " +
                           std::to_string(levelData->exp) + "); kept within the level table");
        levelData->level = std::clamp(levelData->level, 1, std::max(1, MaxLevel()));
        // More than the level needs is damage, not progress: just short of the next level.
        levelData->exp = std::clamp(levelData->exp, 0, std::max(0, RequiredExp() - 1));
    }
    if (levelExpSlider) {
        levelExpSlider->maxValue = static_cast<float>(RequiredExp());
        levelExpSlider->SetValueWithoutNotify(static_cast<float>(levelData->exp));
    }
    UpdateLevelInfo();
}

void LevelManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "LevelManager", index, levelExpSlider);
    METRO_FIELD(reg, "LevelManager", index, levelInfoText);
    METRO_FIELD(reg, "LevelManager", index, levelUpAni);
    METRO_METHOD(reg, "LevelManager", index, AddExp);
}
