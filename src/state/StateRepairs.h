#pragma once
#include <string_view>

// The one-time repairs a start makes to a damaged or out-of-range saved state (a value
// clamped, a short array filled up, a list recounted). Each is logged; the first save after
// one first copies the files still on disk, the state as it was before the repair, into a
// "repair" backup.
class StateRepairs {
public:
    // Logs `what` and marks the state as repaired since the last save.
    static void Note(std::string_view what);
    // True once after Note: the caller takes the backup.
    static bool TakePending();
};
