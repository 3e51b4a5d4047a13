#pragma once
#include <cstdint>
#include <string_view>
#include "state/SaveValueTypes.h"

// Rental facilities bought and the tenants: accepted ones per store kind and the five waiting
// applicants.
struct RentData {
    static constexpr std::string_view kClassName = "RentData";

    NullableArray<int32_t> numOfFacilities = MakeArray<int32_t>(4);
    NullableArray<uint64_t> cumulatedFacilityTimeMoney = MakeArray<uint64_t>(4);
    int32_t numOfADWatch = 0;
    int32_t totalAccepted = 0;
    int32_t rentSpaceAmount = 0;
    int32_t checkEmpty = 0;
    NullableArray<int32_t> numOfRented = MakeArray<int32_t>(7);
    NullableArray<uint64_t> waitingRentTimeMoney = MakeArray<uint64_t>(5);
    NullableArray<NullableString> waitingRentNames = MakeArray<NullableString>(5);
    NullableArray<NullableString> waitingRentTypes = MakeArray<NullableString>(5);
    int32_t quickRentCoolTime = 120;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("numOfFacilities", r.numOfFacilities);
        v.Field("cumulatedFacilityTimeMoney", r.cumulatedFacilityTimeMoney);
        v.Field("numOfADWatch", r.numOfADWatch);
        v.Field("totalAccepted", r.totalAccepted);
        v.Field("rentSpaceAmount", r.rentSpaceAmount);
        v.Field("checkEmpty", r.checkEmpty);
        v.Field("numOfRented", r.numOfRented);
        v.Field("waitingRentTimeMoney", r.waitingRentTimeMoney);
        v.Field("waitingRentNames", r.waitingRentNames);
        v.Field("waitingRentTypes", r.waitingRentTypes);
        v.Field("quickRentCoolTime", r.quickRentCoolTime);
    }
};
