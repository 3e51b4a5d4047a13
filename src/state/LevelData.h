#pragma once
#include <cstdint>
#include <string_view>

// The company's level and experience.
struct LevelData {
    static constexpr std::string_view kClassName = "LevelData";

    int32_t level = 1;
    int32_t exp = 0;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("level", r.level);
        v.Field("exp", r.exp);
    }
};
