#pragma once
#include <cstdint>
#include <string_view>

// The company's condition: reputation and revenue percentage, peace and sanitation with their
// timers, and values kept from the legacy data.
struct CompanyData {
    static constexpr std::string_view kClassName = "CompanyData";

    int32_t reputationTotalValue = 0;
    int32_t additionalPercentage = 0;
    int32_t reputationPercentage = 10;
    int32_t averageSanitoryCondition = 20;
    int32_t peaceValue = 20;
    int32_t peaceCoolTime = 5;
    int32_t sanitoryCoolTime = 5;
    int32_t valuePoint = 0;
    int32_t numOfSuccess = 0;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("reputationTotalValue", r.reputationTotalValue);
        v.Field("additionalPercentage", r.additionalPercentage);
        v.Field("reputationPercentage", r.reputationPercentage);
        v.Field("averageSanitoryCondition", r.averageSanitoryCondition);
        v.Field("peaceValue", r.peaceValue);
        v.Field("peaceCoolTime", r.peaceCoolTime);
        v.Field("sanitoryCoolTime", r.sanitoryCoolTime);
        v.Field("valuePoint", r.valuePoint);
        v.Field("numOfSuccess", r.numOfSuccess);
    }
};
