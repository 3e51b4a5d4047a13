#include "shell/BackgroundImageManager.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "shell/TrainBackgroundManager.h"
#include "state/PlayData.h"

int BackgroundImageManager::backgroundType() const {
    if (playData)
        if (PlayData* p = playData()) return p->backgroundType;
    return localType;
}

void BackgroundImageManager::setBackgroundType(int type) {
    localType = type;
    if (playData)
        if (PlayData* p = playData()) p->backgroundType = type;
}

void BackgroundImageManager::Start() {
    int type = backgroundType();
    if (type < 0 || type >= kLookCount) {
        // A damaged save: fall back to the plain platform rather than show nothing.
        engine::Debug::Log("station: unknown platform look " + std::to_string(type) + ", using the plain platform");
        type = 0;
    }
    ChangeBackground(type);
}

void BackgroundImageManager::ApplyLook(int type) {
    auto idx = static_cast<size_t>(type);
    if (backgroundBackImage && idx < backgroundBackSprites.size())
        backgroundBackImage->sprite = backgroundBackSprites[idx];
    if (backgroundFrontImage && idx < backgroundFrontSprites.size())
        backgroundFrontImage->sprite = backgroundFrontSprites[idx];
}

void BackgroundImageManager::ChangeBackground(int type) {
    if (type < 0 || type >= kLookCount) {
        engine::Debug::Log("station: refused platform look " + std::to_string(type));
        return;
    }
    setBackgroundType(type);
    ApplyLook(type);
    if (trainBackgroundManager) trainBackgroundManager->SetPlatformSettings();
}

void BackgroundImageManager::SetChangeMenu(bool active) {
    bool unlocked = screenDoorLookUnlocked && screenDoorLookUnlocked();
    if (screenDoorButton) {
        screenDoorButton->enabled = unlocked;
        screenDoorButton->interactable = unlocked;
    }
    if (screenDoorLock) screenDoorLock->SetActive(!unlocked);
    if (changeBackgroundMenu) changeBackgroundMenu->SetActive(active);
}

void BackgroundImageManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "BackgroundImageManager", index, changeBackgroundMenu);
    METRO_FIELD(reg, "BackgroundImageManager", index, backgroundBackImage);
    METRO_FIELD(reg, "BackgroundImageManager", index, backgroundFrontImage);
    METRO_FIELD(reg, "BackgroundImageManager", index, screenDoorButton);
    METRO_FIELD(reg, "BackgroundImageManager", index, screenDoorLock);
    METRO_METHOD(reg, "BackgroundImageManager", index, ChangeBackground);
    METRO_METHOD(reg, "BackgroundImageManager", index, SetChangeMenu);
}
