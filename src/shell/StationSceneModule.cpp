#include "shell/StationSceneModule.h"

#include "shell/BackgroundImageManager.h"
#include "shell/TrainBackgroundManager.h"
#include "shell/trainImageLock_Manager.h"

void CreateStationSceneModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;

    auto* bg = ctx.CreateManager<BackgroundImageManager>("BackgroundImageManager");
    bg->backgroundBackSprites = {"station/station_back_plain.svg", "station/station_back_screendoor.svg"};
    bg->backgroundFrontSprites = {"station/station_front_plain.svg", "station/station_front_screendoor.svg"};
    reg.FieldSlot("BackgroundImageManager", -1, "changeBackgroundMenu", bg->changeBackgroundMenu);
    reg.FieldSlot("BackgroundImageManager", -1, "backgroundBackImage", bg->backgroundBackImage);
    reg.FieldSlot("BackgroundImageManager", -1, "backgroundFrontImage", bg->backgroundFrontImage);
    reg.FieldSlot("BackgroundImageManager", -1, "screenDoorButton", bg->screenDoorButton);
    reg.FieldSlot("BackgroundImageManager", -1, "screenDoorLock", bg->screenDoorLock);
    reg.Method("BackgroundImageManager", -1, "ChangeBackground", bg, &BackgroundImageManager::ChangeBackground);
    reg.Method("BackgroundImageManager", -1, "SetChangeMenu", bg, &BackgroundImageManager::SetChangeMenu);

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
    reg.FieldSlot("TrainBackgroundManager", -1, "trainAnimation", train->trainAnimation);
    reg.FieldList("TrainBackgroundManager", -1, "trainDoorAnimations", train->trainDoorAnimations);
    reg.FieldSlot("TrainBackgroundManager", -1, "doors", train->doors);
    reg.FieldSlot("TrainBackgroundManager", -1, "massPeople", train->massPeople);
    reg.FieldList("TrainBackgroundManager", -1, "peopleInTrainImgs", train->peopleInTrainImgs);
    reg.Method("TrainBackgroundManager", -1, "SetPlatformSettings", train, &TrainBackgroundManager::SetPlatformSettings);

    auto* locks = ctx.CreateManager<trainImageLock_Manager>("trainImageLock_Manager");
    reg.FieldList("trainImageLock_Manager", -1, "lockImage_train", locks->lockImage_train);
}
