#pragma once
#include <cstdint>
#include <string_view>
#include "state/SaveValueTypes.h"

// Item cards held: colour cards per colour, rare cards per kind, card packs and card points.
struct ItemData {
    static constexpr std::string_view kClassName = "ItemData";

    NullableArray<int32_t> cardAmounts = MakeArray<int32_t>(5);
    NullableArray<int32_t> rareCardAmounts = MakeArray<int32_t>(6);
    int32_t silverCardAmount = 0;
    int32_t rareCardPackAmount = 0;
    int32_t cardPoint = 0;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("cardAmounts", r.cardAmounts);
        v.Field("rareCardAmounts", r.rareCardAmounts);
        v.Field("silverCardAmount", r.silverCardAmount);
        v.Field("rareCardPackAmount", r.rareCardPackAmount);
        v.Field("cardPoint", r.cardPoint);
    }
};
