#include "state/SaveBackup.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "state/SaveFiles.h"

namespace {

std::string Stamp(int64_t ticks) {
    constexpr int64_t kDay = 864'000'000'000LL;
    int64_t days = ticks / kDay, secs = ticks % kDay / 10'000'000;
    // Days since 0001-01-01 to a civil date.
    int64_t z = days + 306, era = z / 146097, doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1), m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", y, m, d, static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return buf;
}

}  // namespace

std::string SaveBackup::Write(const std::string& dataFolder, std::string_view reason, int64_t localTicks,
                              std::string* error) {
    const SaveFiles files(dataFolder);
    const std::string sources[] = {files.generalPath(), files.linePath()};
    std::string folder;
    for (const std::string& source : sources) {
        std::optional<std::string> bytes = engine::FileSystem::ReadAll(source);
        if (!bytes) continue;
        if (folder.empty()) {
            folder = dataFolder + "/backups/" + Stamp(localTicks) + "-" + std::string(reason);
            if (!engine::FileSystem::CreateDirectories(folder)) {
                if (error) *error = "cannot create " + folder;
                return "";
            }
        }
        const std::string target = folder + source.substr(source.rfind('/'));
        const std::string err = engine::FileSystem::WriteAtomic(target, *bytes);
        if (!err.empty()) {
            if (error) *error = err;
            return "";
        }
    }
    return folder;
}
