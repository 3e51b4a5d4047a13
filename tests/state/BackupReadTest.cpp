// Backups and metro-save restore read the save files as the game does: a file that is no
// plain file is named and refused at once, never read through or waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "platform/Engine.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(BackupRead, RestoreRefusesCurrentFilesThatAreNoFilesAndChangesNothing) {
    const std::string dir = FreshTestFolder("BackupRead");
    SampleState late = LateGameState();
    ASSERT_EQ(SaveFiles(dir).SaveBoth(*late.general, late.lines), "");
    const std::string good = SaveBackup::Write(dir, "revision", engine::TicksFromCivil(2026, 3, 4, 5, 6, 7));
    ASSERT_FALSE(good.empty());
    const std::string general = dir + "/generalData.dat";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(general.c_str(), 0644), 0); }, "a FIFO, not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", general); }, "a link, not a regular file"},
        {"a sparse 1.2 GB file",
         [&] {
             WriteBytes(general, "");
             fs::resize_file(general, 1'200'000'000);
         },
         "1200000000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(general);
        c.make();
        const std::vector<std::string> before = FolderNames(dir + "/backups");
        struct stat was {};
        ASSERT_EQ(::lstat(general.c_str(), &was), 0);
        std::string out;
        // A hang would hold the folder's lock for good: the tool gets 20 seconds.
        const int status = MonoPeer::Run("timeout 20 " + std::string(METRO_BINARY_DIR) + "/metro-save restore " + dir +
                                             " " + fs::path(good).filename().string() + " </dev/null 2>&1",
                                         out);
        EXPECT_EQ(WEXITSTATUS(status), 1) << out;
        EXPECT_NE(out.find(general + ": " + c.reason), std::string::npos) << out;
        EXPECT_EQ(FolderNames(dir + "/backups"), before);
        struct stat now {};
        ASSERT_EQ(::lstat(general.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino) << "replaced";
    }
}

}  // namespace
