#include "shell/StationSceneModule.h"

#include "shell/BackgroundImageManager.h"
#include "shell/TrainBackgroundManager.h"
#include "shell/trainImageLock_Manager.h"

#include <functional>
#include <memory>

#include "economy/PlayManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyImageControl.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/Engine.h"

namespace {
LineCollection* Collection(Line line) {
    return LineManager::instance ? LineManager::instance->Collection(line) : nullptr;
}

TouchMoneyImageControl* FindImageControl(engine::GameObject& o) {
    if (auto* c = o.GetComponent<TouchMoneyImageControl>()) return c;
    for (auto& ch : o.children())
        if (auto* c = FindImageControl(*ch)) return c;
    return nullptr;
}
}  // namespace

void CreateStationSceneModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;

    auto* bg = ctx.CreateManager<BackgroundImageManager>("BackgroundImageManager");
    bg->backgroundBackSprites = {"station/station_back_plain.svg", "station/station_back_screendoor.svg"};
    bg->backgroundFrontSprites = {"station/station_front_plain.svg", "station/station_front_screendoor.svg"};
    bg->Register(reg);

    auto* train = ctx.CreateManager<TrainBackgroundManager>("TrainBackgroundManager");
    train->normalDoorClips = {"TrainDoorOpen", "TrainDoorClose"};
    train->screendoorClips = {"ScreenDoorOpen", "ScreenDoorClose"};
    train->trainClips = {"TrainArrive", "TrainDepart"};
    // Both looks stand the train at the same height: the platform edge is drawn at one place.
    train->normalPlatformTrainY = -250;
    train->screendoorTrainY = -250;
    train->massSprites = {"train/train_crowd_0.svg", "train/train_crowd_1.svg"};
    train->backgroundImageManager = bg;
    bg->trainBackgroundManager = train;
    train->Register(reg);

    auto* locks = ctx.CreateManager<trainImageLock_Manager>("trainImageLock_Manager");
    locks->Register(reg);

    bg->playData = [] { return PlayManager::instance ? PlayManager::instance->playData.get() : nullptr; };
    bg->screenDoorLookUnlocked = [] {
        LineCollection* line4 = Collection(Line::Line4);
        return line4 && (line4->Installed(0) || line4->Installed(1) || line4->Installed(2));
    };
    locks->isExpanded = [](int line) {
        auto l = LineFromIndex(line);
        LineCollection* c = l ? Collection(*l) : nullptr;
        return c && c->isExpanded();
    };
    // The train purchase rows of the first region carry a lock picture per line.
    locks->findSceneObjects = [](trainImageLock_Manager& m) {
        auto& r = engine::Registry::Get();
        auto object = [&r](const std::string& ref) -> engine::GameObject* {
            int element = -1;
            std::string err;
            const engine::Registry::Field* f = r.FindField(ref, &element, &err);
            return f ? f->object(element) : nullptr;
        };
        if (!m.buyTrain_Menu) m.buyTrain_Menu = object("MenuActiver.buyTrainRegionMenus[0]");
        if (m.lockImage_train.empty())
            for (int line = 1; line <= 8; ++line)
                m.lockImage_train.push_back(
                    object("PurchaseTrainManager[" + std::to_string(line) + "].trainImgLockObj"));
    };
    train->passengerRandomFactor = [] { return TouchEarning::passengerRandomFactor; };
    // The waiting-crowd picture may be a manager or placed by a layout: looked up once, lazily.
    auto imageControl = std::make_shared<TouchMoneyImageControl*>(nullptr);
    train->crowdFrameIndex = [imageControl] {
        if (!*imageControl) *imageControl = FindImageControl(engine::Engine::Get().root());
        return *imageControl ? (*imageControl)->currentIndex : 0;
    };
}
