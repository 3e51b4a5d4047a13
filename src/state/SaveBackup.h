#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct GeneralData;
struct LineData;

// Copies of both save files in "<dataFolder>/backups/<YYYYMMDD-HHMMSS>-<sequence>-<reason>/":
// one before anything rewrites the state wholesale (the legacy conversion, the balance
// revision, a cloud load, a restore, metro-save), and rotating ones after 10 minutes, an hour
// and a day of play. Each copy is written by PairWriter into a hidden folder that is renamed
// into place when whole, so a kill leaves a complete backup or none. The sequence counts the
// copies of the folder: "newest" is the copy taken last, whatever the clock said, and older
// copies of each reason are pruned in that order. Folders of the older naming
// ("<stamp>-<reason>", "-2", "-3" ... for more in one second) count as older than any numbered
// one. An entry of backups/ that is a link is no backup.
class SaveBackup {
public:
    // The rotating tiers: reason and the play seconds between two copies.
    struct Tier {
        std::string_view reason;
        int64_t seconds;
    };
    static constexpr Tier kTiers[] = {{"play10m", 600}, {"play1h", 3600}, {"play1d", 86400}};
    // Copies kept of each rotating tier and of each one-time reason.
    static constexpr int kKeepPerTier = 2;
    static constexpr int kKeepPerReason = 5;

    // Copies the save files that exist in `dataFolder`. Returns the folder written, or "" with
    // the reason in *error (nothing to copy is not an error: "" and no error). `reason` is
    // lower-case letters, digits and '-', a letter first, not ending in '-' and a number.
    static std::string Write(const std::string& dataFolder, std::string_view reason, int64_t localTicks,
                             std::string* error = nullptr);

    struct Entry {
        std::string name;  // the folder's name under backups/
        std::string path;
        int64_t ticks = 0;     // local time it was taken
        int64_t sequence = 0;  // order of taking; 0 for a folder of the older naming
        std::string reason;
        bool good = false;    // both files read (or a general file alone, as a first save leaves)
        std::string summary;  // money, lines opened, play time; or why it cannot be read
    };
    // Every backup of the folder, the last taken first.
    static std::vector<Entry> List(const std::string& dataFolder);
    // The newest backup that reads, or an empty name.
    static Entry NewestGood(const std::string& dataFolder);

    // After a start that kept a damaged save file aside: the newest good backup to offer the
    // player, or an empty name.
    static Entry OfferAfterDamage(const std::string& dataFolder);

    // Puts backup `name` in place of the current files, copying those first ("before-restore").
    // A name that is not one of List's is refused. "" when done, otherwise why not (the current
    // files then stay). *kept gets the copy's folder ("" when there were no files).
    static std::string Restore(const std::string& dataFolder, const std::string& name, int64_t localTicks,
                               std::string* kept = nullptr);

    // Puts a state in place of the current files, copying those first into backup `reason`.
    // "" when done; otherwise why not, and the current files stay with no new copy of them.
    // *kept gets the copy's folder ("" when there were no files to copy).
    static std::string Replace(const std::string& dataFolder, std::string_view reason, const GeneralData& general,
                               const std::vector<std::shared_ptr<LineData>>& lines, int64_t localTicks,
                               std::string* kept = nullptr);

    // Called after each successful save: writes the tiers that are due. `sinceStart` is the play
    // seconds of this session, for a folder that has no copy of a tier yet.
    static std::string Rotate(const std::string& dataFolder, int64_t localTicks, int64_t sinceStart);

    // "YYYYMMDD-HHMMSS" of local ticks, and back (-1 when it is not one).
    static std::string Stamp(int64_t ticks);
    static int64_t ParseStamp(std::string_view stamp);

private:
    // Write's copy, before the older ones are pruned.
    static std::string Copy(const std::string& dataFolder, std::string_view reason, int64_t localTicks,
                            std::string* error);
};
