// Reading the game's own files when they are no plain files: refused at once, never a hang.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/PlayerPrefs.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using Status = FileSystem::ReadResult::Status;

// The temporary stream is destroyed, and so flushed and closed, at the end of this statement; the
// next statement can already read the whole file.
void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every case gets its own path, case0, case1 and so on, and goes through both Read and ReadHead,
// which must agree on the status. The two ReadAll checks at the end reopen case3 and case4 by
// number, so inserting or reordering cases above them means changing those paths too.
TEST(FileRead, OnlyRegularFilesWithinTheirCapAreRead) {
    const std::string dir = FreshTestFolder("FileRead");
    Put(dir + "/plain", "{\"a\":1}\nrest");
    // 1,048,576 bytes. The cap is inclusive: a file of that size is read, one of 1,048,577 is
    // refused.
    constexpr size_t kCap = 1 << 20;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        Status status;
        const char* error;
    };
    const Case cases[] = {
        {"a plain file", [](const std::string& p) { Put(p, "{\"a\":1}\nrest"); }, Status::Read, ""},
        {"no file", [](const std::string&) {}, Status::Missing, "cannot open"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::NotAFile, "a FIFO"},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, Status::NotAFile,
         "a link"},
        {"a link to a plain file", [&](const std::string& p) { fs::create_symlink(dir + "/plain", p); },
         Status::NotAFile, "a link"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, Status::NotAFile, "a folder"},
        {"a sparse 1.2 GB file",
         [](const std::string& p) {
             // Eight real bytes, then the file is extended without writing data. The first line is
             // complete and well below the 4096 limit, so this case shows that ReadHead judges the
             // size of the whole file, not just the part it would return.
             Put(p, "{\"a\":1}\n");
             fs::resize_file(p, 1'200'000'000);
         },
         Status::TooLarge, "1200000000 bytes"},
        {"one byte over the cap", [](const std::string& p) { Put(p, std::string(kCap + 1, 'x')); }, Status::TooLarge,
         "bytes"},
        {"the cap exactly", [](const std::string& p) { Put(p, std::string(kCap, 'x')); }, Status::Read, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/case" + std::to_string(n++);
        // An ASSERT that fails inside make returns from the lambda only; the reads below still run
        // for that case.
        c.make(path);
        for (bool headOnly : {false, true}) {
            FileSystem::ReadResult r = headOnly ? FileSystem::ReadHead(path, 4096, kCap) : FileSystem::Read(path, kCap);
            EXPECT_EQ(r.status, c.status) << r.error;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            if (std::string(c.what) == "a plain file") {
                // ReadHead stops after the first line end and includes it: 8 bytes here, where
                // Read returns all 12.
                EXPECT_EQ(r.bytes, headOnly ? "{\"a\":1}\n" : "{\"a\":1}\nrest");
            }
            if (!r.ok()) {
                // rfind with position 0 can only match at the start, so this demands that the
                // message begins with the path.
                EXPECT_EQ(r.error.rfind(path + ": ", 0), 0u) << r.error;
            }
        }
    }
    // A header without its line end within the limit comes back as far as it was read.
    Put(dir + "/long", std::string(10000, '{'));
    // With no line end in 10,000 bytes, the 4096 limit decides the length.
    EXPECT_EQ(FileSystem::ReadHead(dir + "/long", 4096, kCap).bytes.size(), 4096u);
    // Shipped resources may be links to plain files, never to devices.
    EXPECT_EQ(FileSystem::ReadAll(dir + "/case4"), "{\"a\":1}\nrest");
    EXPECT_FALSE(FileSystem::ReadAll(dir + "/case3"));
}

TEST(FileRead, ADamagedPreferenceFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string dir = FreshTestFolder("FileRead");
    const std::string file = dir + "/prefs.json";
    // Matches by prefix only, so the tests do not depend on what follows it in the name.
    auto asideNames = [&] {
        std::vector<std::string> out;
        for (const std::string& n : FolderNames(dir))
            if (n.rfind("prefs.json.unreadable-", 0) == 0) out.push_back(n);
        return out;
    };
    std::vector<std::string> logs;
    engine::Engine::Get().trace = [&](std::string_view kind, std::string_view text) {
        if (kind == "log") logs.emplace_back(text);
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string kept;  // the bytes kept aside, when a plain file
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, ""},
        {"not JSON", [&] { Put(file, "{\"Balance_updated\": 2, "); }, "{\"Balance_updated\": 2, "},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case left aside; otherwise the count of exactly one below would
        // fail from the second case on.
        for (const std::string& n : asideNames()) fs::remove(dir + "/" + n);
        logs.clear();
        c.make();
        engine::PlayerPrefs prefs;
        prefs.Open(file);
        EXPECT_FALSE(prefs.HasKey("Balance_updated"));
        const std::vector<std::string> aside = asideNames();
        ASSERT_EQ(aside.size(), 1u);
        // Only a plain file can be compared. Slurp would wait for a writer on the FIFO and would
        // never reach an end on /dev/zero.
        if (!c.kept.empty()) {
            EXPECT_EQ(Slurp(dir + "/" + aside[0]), c.kept);
        }
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("preferences file damaged"), std::string::npos) << logs[0];
        // The next setting starts a fresh file in its place.
        prefs.SetInt("Balance_updated", 1);
        // A second store reads the same path with no explicit save in between, so SetInt itself
        // must have brought the value to the file.
        engine::PlayerPrefs again;
        again.Open(file);
        EXPECT_EQ(again.GetInt("Balance_updated"), 1);
        // The path must be free for the next case, as mkfifo and create_symlink both fail on an
        // existing name.
        fs::remove(file);
    }
    engine::Engine::Get().trace = nullptr;
}

}  // namespace
