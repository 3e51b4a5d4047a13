#pragma once
#include <string>
#include <string_view>

// A copy of both save files, taken before something rewrites the state wholesale (the legacy
// conversion, the balance revision, a cloud load). One place for it, so keeping several
// rotating copies later changes only this class.
class SaveBackup {
public:
    // Copies the save files that exist in `dataFolder` into
    // "<dataFolder>/backups/<YYYYMMDD-HHMMSS>-<reason>/". Returns the folder written, or ""
    // with the reason in *error (nothing to copy is not an error: "" and no error).
    static std::string Write(const std::string& dataFolder, std::string_view reason, int64_t localTicks,
                             std::string* error = nullptr);
};
