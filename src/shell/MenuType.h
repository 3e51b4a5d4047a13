#pragma once

// The basic menus of the main screen; the value is the panel's index in MenuActiver.basicMenus.
enum class MenuType : int {
    BuyTrain = 0,
    HireDriver = 1,
    VehicleBase = 2,
    Station = 3,
    LineExpand = 4,
    LineConnect = 5,
    TrainExpand = 6,
    Screendoor = 7,
    ManageSubway = 8,
    Rent = 9,
    AD = 10,
    Bank = 11,
    ConditionVehicleBase = 12,
    CompanyReputation = 13,
    SubwayCondition = 14,
    DriverCondition = 15,
    RentCondition = 16,
    StationValueCondition = 17,
};

inline constexpr int kMenuTypeCount = 18;
