#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ClassStatics.h"

namespace engine {

// Replaces a few files of one folder together, so that after a crash, a kill or a full disk
// the folder holds either all the old files or all the new ones. Each file is first written in
// full to a temporary file of its own (a name no other process picks, created exclusively,
// never through a link) and flushed; then a small commit record naming the renames is put in
// place; then the renames run and the record goes. Recover, run before the files are read,
// finishes a commit that was cut short and removes temporary files left by a dead writer.
// The caller holds the folder's FolderLock, so no other writer is at work meanwhile.
class PairWriter {
public:
    struct File {
        std::string name;  // inside the folder, no '/'
        std::string_view bytes;
    };

    // The commit record's name inside the folder.
    static constexpr std::string_view kCommitName = ".pair-commit";

    explicit PairWriter(std::string folder);

    // Writes every file or none; "" when done, otherwise why not (the old files stay).
    // `written`, when given, receives each new file's status as it was written. With
    // `reuseSpare`, a single file is written over its spare ("<name>.tmp-spare", the content it
    // replaced last time) and exchanged with it in one step, so a file saved every few seconds
    // makes and frees no file each time.
    std::string Write(const std::vector<File>& files, std::vector<struct stat>* written = nullptr,
                      bool reuseSpare = false) const;
    // Completes an interrupted commit and deletes temporary files of `names` (and of the commit
    // record). "" when the folder is in order, otherwise what could not be done.
    std::string Recover(const std::vector<std::string>& names) const;

    // The name of `name`'s spare.
    static std::string SpareName(std::string_view name);
    // A temporary name for `name` that no other writer uses.
    static std::string TempName(std::string_view name);
    // True for a name TempName(base) may have made (or the old fixed "<base>.tmp").
    static bool IsTempOf(std::string_view entry, std::string_view base);
    // How many folders' answers (on a disk, no commit left over) this process keeps: a few,
    // however many folders it has written.
    static size_t FoldersRemembered();

    // Called after every write that put new files in place (the browser build then copies the
    // folder to the browser's storage).
    using AfterWrite = std::function<void(const std::string& folder)>;
    METRO_HOST_VALUE(PairWriter, AfterWrite, afterWrite);

private:
    std::string folder_;
};

}  // namespace engine
