#pragma once
#include <optional>
#include <string_view>

// How the stand-in advertising services behave, as a test or a script sets it.
// finish: every advertisement loads and plays to its end; skip: it loads and the viewer
// closes it halfway; fail: the first service cannot load one, the second fails to play it.
enum class StandInAdMode { Finish, Skip, Fail };

inline std::optional<StandInAdMode> ParseStandInAdMode(std::string_view s) {
    if (s == "finish") return StandInAdMode::Finish;
    if (s == "skip") return StandInAdMode::Skip;
    if (s == "fail") return StandInAdMode::Fail;
    return std::nullopt;
}
