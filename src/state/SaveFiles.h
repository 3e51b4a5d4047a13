#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/GeneralData.h"
#include "state/LineData.h"

// The two save files in the player's data folder: the general file (one GeneralData) and the
// line file (the LineData array). Loading tells a missing file from an empty or an unreadable
// one, and both from a file it cannot reach (no permission, an input/output error, not a
// regular file). Saving decodes what it is about to write, so the reader never finds a file
// it refuses, and replaces the files through PairWriter, so a kill or a full disk leaves both
// old files or both new ones. Nothing here throws: failures come back as text naming the
// file and the reason. The caller holds the data folder's FolderLock.
class SaveFiles {
public:
    static constexpr std::string_view kGeneralFileName = "/generalData.dat";
    static constexpr std::string_view kLineFileName = "/dataInfo.dat";

    explicit SaveFiles(const std::string& dataFolder);

    const std::string& generalPath() const { return generalPath_; }
    const std::string& linePath() const { return linePath_; }

    // Unreachable: the file may be whole but cannot be read now; it is not to be replaced.
    enum class Status { Loaded, Missing, Empty, Unreadable, Unreachable };
    struct GeneralLoad {
        Status status = Status::Missing;
        std::shared_ptr<GeneralData> data;  // set when Loaded
        std::string error;                  // set when Unreadable
    };
    struct LineLoad {
        Status status = Status::Missing;
        std::vector<std::shared_ptr<LineData>> data;
        std::string error;
    };
    // Finishes a save a kill cut short and clears stale temporary files; run before loading.
    // "" when the folder is in order.
    std::string Recover() const;
    // Removes the spares the frequent saves write over (each holds the file's content before
    // the last save): at a clean end nothing is left beside the two files.
    void DropSpares() const;
    GeneralLoad LoadGeneral() const;
    LineLoad LoadLines() const;

    // "" when saved, otherwise why not; the file on disk is then the one from before.
    std::string SaveGeneral(const GeneralData& general) const;
    std::string SaveLines(const std::vector<std::shared_ptr<LineData>>& lines) const;
    // Both files as one state: after any interruption the folder holds both old or both new.
    std::string SaveBoth(const GeneralData& general, const std::vector<std::shared_ptr<LineData>>& lines) const;

    // Renames a file that could not be read to "<name>.unreadable-YYYYMMDD-HHMMSS" (local time),
    // so that the new game written next cannot overwrite it. Returns the new path, or "" and
    // the reason in *error.
    static std::string KeepAside(const std::string& path, std::string* error = nullptr);
    // The last file this process kept aside ("" when none), so the desktop game can offer a
    // backup after a start that found a damaged file.
    static std::string& lastKeptAside();

private:
    std::string folder_;
    std::string generalPath_;
    std::string linePath_;
};
