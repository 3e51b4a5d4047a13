#pragma once
#include <memory>
#include <string_view>

#include "state/BankData.h"
#include "state/CompanyData.h"
#include "state/CompensationData.h"
#include "state/DriverData.h"
#include "state/EventData.h"
#include "state/ItemData.h"
#include "state/LevelData.h"
#include "state/MyAssetData.h"
#include "state/PlayData.h"
#include "state/RentData.h"
#include "state/SettingData.h"

// The root of the general save file: one record per area of the game. Each member refers to
// the live record its manager holds; a null member is a record the file did not have.
struct GeneralData {
    static constexpr std::string_view kClassName = "GeneralData";

    std::shared_ptr<MyAssetData> myAssetData;
    std::shared_ptr<CompanyData> companyData;
    std::shared_ptr<RentData> rentData;
    std::shared_ptr<ItemData> itemData;
    std::shared_ptr<PlayData> playData;
    std::shared_ptr<EventData> eventData;
    std::shared_ptr<BankData> bankData;
    std::shared_ptr<CompensationData> compensationData;
    std::shared_ptr<DriverData> driverData;
    std::shared_ptr<SettingData> settingData;
    std::shared_ptr<LevelData> levelData;

    // A new game: every record as its constructor makes it.
    GeneralData()
        : myAssetData(std::make_shared<MyAssetData>()),
          companyData(std::make_shared<CompanyData>()),
          rentData(std::make_shared<RentData>()),
          itemData(std::make_shared<ItemData>()),
          playData(std::make_shared<PlayData>()),
          eventData(std::make_shared<EventData>()),
          bankData(std::make_shared<BankData>()),
          compensationData(std::make_shared<CompensationData>()),
          driverData(std::make_shared<DriverData>()),
          settingData(std::make_shared<SettingData>()),
          levelData(std::make_shared<LevelData>()) {}

    // A save in the making: refers to the records given, without copying them.
    GeneralData(std::shared_ptr<MyAssetData> myAssetData, std::shared_ptr<CompanyData> companyData,
                std::shared_ptr<RentData> rentData, std::shared_ptr<ItemData> itemData,
                std::shared_ptr<PlayData> playData, std::shared_ptr<EventData> eventData,
                std::shared_ptr<BankData> bankData, std::shared_ptr<CompensationData> compensationData,
                std::shared_ptr<DriverData> driverData, std::shared_ptr<SettingData> settingData,
                std::shared_ptr<LevelData> levelData)
        : myAssetData(std::move(myAssetData)),
          companyData(std::move(companyData)),
          rentData(std::move(rentData)),
          itemData(std::move(itemData)),
          playData(std::move(playData)),
          eventData(std::move(eventData)),
          bankData(std::move(bankData)),
          compensationData(std::move(compensationData)),
          driverData(std::move(driverData)),
          settingData(std::move(settingData)),
          levelData(std::move(levelData)) {}

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("myAssetData", r.myAssetData);
        v.Field("companyData", r.companyData);
        v.Field("rentData", r.rentData);
        v.Field("itemData", r.itemData);
        v.Field("playData", r.playData);
        v.Field("eventData", r.eventData);
        v.Field("bankData", r.bankData);
        v.Field("compensationData", r.compensationData);
        v.Field("driverData", r.driverData);
        v.Field("settingData", r.settingData);
        v.Field("levelData", r.levelData);
    }
};
