#pragma once
#include <cstdint>
#include <string_view>
#include "state/SaveValueTypes.h"

// The bank: three normal and three special deposit products.
struct BankData {
    static constexpr std::string_view kClassName = "BankData";

    NullableArray<uint64_t> savedMoneyNormal = MakeArray<uint64_t>(3);
    NullableArray<uint64_t> addedMoneyNormal = MakeArray<uint64_t>(3);
    NullableArray<int32_t> contractTimesNormal = MakeArray<int32_t>(3);
    NullableArray<bool> isRegisteredNormal = MakeArray<bool>(3);
    NullableArray<uint64_t> savedMoneySpecial = MakeArray<uint64_t>(3);
    NullableArray<uint64_t> addedMoneySpecialLow = MakeArray<uint64_t>(3);
    NullableArray<uint64_t> addedMoneySpecialHigh = MakeArray<uint64_t>(3);
    NullableArray<int32_t> contractTimesSpecial = MakeArray<int32_t>(3);
    NullableArray<bool> isRegisteredSpecial = MakeArray<bool>(3);
    int32_t timer = 0;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("savedMoneyNormal", r.savedMoneyNormal);
        v.Field("addedMoneyNormal", r.addedMoneyNormal);
        v.Field("contractTimesNormal", r.contractTimesNormal);
        v.Field("isRegisteredNormal", r.isRegisteredNormal);
        v.Field("savedMoneySpecial", r.savedMoneySpecial);
        v.Field("addedMoneySpecialLow", r.addedMoneySpecialLow);
        v.Field("addedMoneySpecialHigh", r.addedMoneySpecialHigh);
        v.Field("contractTimesSpecial", r.contractTimesSpecial);
        v.Field("isRegisteredSpecial", r.isRegisteredSpecial);
        v.Field("timer", r.timer);
    }
};
