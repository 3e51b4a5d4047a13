#pragma once
#include <memory>
#include <string_view>

#include "state/GeneralData.h"
#include "state/LineData.h"
#include "state/SaveValueTypes.h"

// The whole game state in one record, as the cloud slot holds it: the general record and the
// records of all lines in the order of the line list.
struct EntireData {
    static constexpr std::string_view kClassName = "EntireData";

    std::shared_ptr<GeneralData> generalData;
    NullableArray<std::shared_ptr<LineData>> lineDatas;

    // Empty: no general record, no line list. (Also spares GCC 12 a false "maybe uninitialized"
    // on moving an empty list under the sanitizers.)
    EntireData() = default;
    EntireData(std::shared_ptr<GeneralData> generalData, NullableArray<std::shared_ptr<LineData>> lineDatas)
        : generalData(std::move(generalData)), lineDatas(std::move(lineDatas)) {}
    // Without lines (the readers' empty record). Its own overload: GCC 12 with the sanitizers
    // takes moving an empty optional for a read of uninitialised memory and stops -Werror builds.
    EntireData(std::shared_ptr<GeneralData> generalData, std::nullopt_t) : generalData(std::move(generalData)) {}

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("generalData", r.generalData);
        v.Field("lineDatas", r.lineDatas);
    }
};
