#pragma once
#include <cstdint>
#include <string_view>

// The one-time compensations already done.
struct CompensationData {
    static constexpr std::string_view kClassName = "CompensationData";

    bool bsCompensationChecked = false;
    bool expandTrainChecked = false;
    bool expandTrainPassengerChecked = false;
    bool version3_0_1_checked = false;
    bool allExpandErrorChecked = false;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("bsCompensationChecked", r.bsCompensationChecked);
        v.Field("expandTrainChecked", r.expandTrainChecked);
        v.Field("expandTrainPassengerChecked", r.expandTrainPassengerChecked);
        v.Field("version3_0_1_checked", r.version3_0_1_checked);
        v.Field("allExpandErrorChecked", r.allExpandErrorChecked);
    }
};
