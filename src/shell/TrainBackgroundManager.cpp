#include "shell/TrainBackgroundManager.h"
#include "ui/SoundBoard.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "shell/BackgroundImageManager.h"

using engine::Random;
using engine::WaitForSeconds;

void TrainBackgroundManager::Start() {
    if (trainAnimation) trainAnimation->gameObject->SetActive(false);
    if (doors) doors->SetActive(false);
    if (massPeople) massPeople->SetActive(false);
    StartCoroutine(TrainCycle());
}

int TrainBackgroundManager::Look() const {
    return backgroundImageManager ? backgroundImageManager->backgroundType() : 0;
}

void TrainBackgroundManager::SetPlatformSettings() {
    int look = Look();
    if (trainDoorAnimations.size() > 1 && trainDoorAnimations[1])
        trainDoorAnimations[1]->gameObject->SetActive(look != 0);
    float y = look == 0 ? normalPlatformTrainY : screendoorTrainY;
    if (doors) doors->rect.anchoredPosition.y = y;
    if (trainAnimation) trainAnimation->gameObject->rect.anchoredPosition.y = y;
}

bool TrainBackgroundManager::PlayClip(engine::Animation* anim, const std::vector<std::string>& clips, size_t index) {
    if (!anim || index >= clips.size()) return false;
    if (auto* s = (*anim)[clips[index]]) {
        s->time = 0;
        s->speed = 1;
    }
    return anim->Play(clips[index]);
}

engine::Routine TrainBackgroundManager::WaitStopped(engine::Animation* anim) {
    // Looked at once at once, then at the end of every frame, like the game's other clip waits.
    co_await engine::WaitForClip{anim};
}

engine::Routine TrainBackgroundManager::TrainCycle() {
    engine::Animation* trainDoors = trainDoorAnimations.size() > 0 ? trainDoorAnimations[0] : nullptr;
    engine::Animation* screenDoors = trainDoorAnimations.size() > 1 ? trainDoorAnimations[1] : nullptr;
    while (true) {
        co_await WaitForSeconds{Random::Range(30.0f, 50.0f)};

        // Arrival.
        SetPlatformSettings();
        if (trainAnimation) trainAnimation->gameObject->SetActive(true);
        SoundBoard::TrainArrival();
        PlayClip(trainAnimation, trainClips, 0);
        co_await WaitStopped(trainAnimation);

        // Doors open.
        co_await WaitForSeconds{Random::Range(1.0f, 3.0f)};
        if (doors) doors->SetActive(true);
        isDoorOpened = true;
        if (Look() == 1) PlayClip(screenDoors, screendoorClips, 0);
        std::uint64_t factor = passengerRandomFactor ? passengerRandomFactor() : 0;
        if (factor >= 100 && massPeople) {
            massPeople->SetActive(true);
            StartCoroutine(CrowdEffect());
        }
        SoundBoard::Doors();
        PlayClip(trainDoors, normalDoorClips, 0);
        co_await WaitStopped(trainDoors);

        // Doors close.
        co_await WaitForSeconds{Random::Range(4.0f, 8.0f)};
        if (Look() == 1) PlayClip(screenDoors, screendoorClips, 1);
        SoundBoard::Doors();
        PlayClip(trainDoors, normalDoorClips, 1);
        co_await WaitStopped(trainDoors);

        // Departure.
        isDoorOpened = false;
        if (doors) doors->SetActive(false);
        co_await WaitForSeconds{Random::Range(1.0f, 3.0f)};
        SoundBoard::TrainDeparture();
        PlayClip(trainAnimation, trainClips, 1);
        co_await WaitStopped(trainAnimation);
        if (trainAnimation) trainAnimation->gameObject->SetActive(false);
    }
}

engine::Routine TrainBackgroundManager::CrowdEffect() {
    while (true) {
        co_await WaitForSeconds{0.7};
        if (!isDoorOpened) {
            if (massPeople) massPeople->SetActive(false);
            co_return;
        }
        int frame = crowdFrameIndex ? crowdFrameIndex() : 0;
        if (frame < 0 || static_cast<size_t>(frame) >= massSprites.size()) continue;
        for (auto* img : peopleInTrainImgs)
            if (img) img->sprite = massSprites[static_cast<size_t>(frame)];
    }
}

void TrainBackgroundManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "TrainBackgroundManager", index, trainAnimation);
    METRO_FIELD(reg, "TrainBackgroundManager", index, doors);
    METRO_FIELD(reg, "TrainBackgroundManager", index, massPeople);
    METRO_FIELD_LIST(reg, "TrainBackgroundManager", index, trainDoorAnimations);
    METRO_FIELD_LIST(reg, "TrainBackgroundManager", index, peopleInTrainImgs);
    METRO_METHOD(reg, "TrainBackgroundManager", index, SetPlatformSettings);
}
