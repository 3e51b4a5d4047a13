// metro-save as a player or a test runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "platform/FolderLock.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string out;
};

ToolRun Tool(const std::string& args, const std::string& input = "") {
    const std::string base = std::string(METRO_BINARY_DIR) + "/test-data/metro-save-io-" + std::to_string(::getpid());
    WriteBytes(base + ".in", input);
    std::string out;
    const int status = MonoPeer::Run(
        std::string(METRO_BINARY_DIR) + "/metro-save " + args + " < " + base + ".in 2>" + base + ".err", out);
    return {WEXITSTATUS(status), out + ReadBytes(base + ".err")};
}

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = FreshTestFolder("SaveTool");
        fs::create_directories(root + "/a");
        SampleState s = LateGameState();
        ASSERT_EQ(SaveFiles(root + "/a").SaveBoth(*s.general, s.lines), "");
    }
    std::string root;
};

TEST_F(SaveToolTest, DumpLoadAndCloudTextGiveBackTheSameFiles) {
    ToolRun dump = Tool("dump " + root + "/a");
    ASSERT_EQ(dump.status, 0) << dump.out;
    EXPECT_EQ(dump.out.rfind("{\n  \"general\": {\n    \"myAssetData\": {", 0), 0u);
    EXPECT_NE(dump.out.find("\"moneyHigh\": 18446744073709551615"), std::string::npos);

    ToolRun load = Tool("load " + root + "/b", dump.out);
    ASSERT_EQ(load.status, 0) << load.out;
    ToolRun encode = Tool("cloud-encode " + root + "/b");
    ASSERT_EQ(encode.status, 0) << encode.out;
    ToolRun decode = Tool("cloud-decode " + root + "/c", encode.out);
    ASSERT_EQ(decode.status, 0) << decode.out;
    for (const char* f : {"/generalData.dat", "/dataInfo.dat"}) {
        EXPECT_EQ(ReadBytes(root + "/b" + f), ReadBytes(root + "/a" + f)) << f;
        EXPECT_EQ(ReadBytes(root + "/c" + f), ReadBytes(root + "/a" + f)) << f;
    }
}

TEST_F(SaveToolTest, UnreadableInputIsNamedAndNothingIsWritten) {
    const std::string general = ReadBytes(root + "/a/generalData.dat");
    ToolRun dump = Tool("dump " + root + "/a");
    std::string wrong = dump.out;
    wrong.replace(wrong.find("\"level\": 99"), 11, "\"level\": -2147483649");
    struct Case {
        std::string args, input, message;
    };
    const Case cases[] = {
        {"load " + root + "/a", wrong, "standard input: general.levelData.level: expected an integer"},
        {"load " + root + "/a", "{", "standard input: not valid JSON"},
        {"cloud-decode " + root + "/a", "bm90IGEgc2F2ZQ==", "standard input: "},
        {"cloud-decode " + root + "/a", "***", "standard input: not a Base64 text"},
        {"dump " + root + "/none", "", root + "/none/generalData.dat: cannot open"},
        {"frobnicate " + root + "/a", "", "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = Tool(c.args, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    WriteBytes(root + "/a/dataInfo.dat", "");
    ToolRun empty = Tool("cloud-encode " + root + "/a");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.out.find("dataInfo.dat: the file is empty"), std::string::npos) << empty.out;

    EXPECT_EQ(ReadBytes(root + "/a/generalData.dat"), general);
    EXPECT_FALSE(fs::exists(root + "/none"));
}

// Inputs the game would refuse, or that would bring the tool down, are refused with a short
// message before anything is written.
TEST_F(SaveToolTest, HostileInputIsRefusedShortAndNothingIsWritten) {
    const std::string general = ReadBytes(root + "/a/generalData.dat"), lines = ReadBytes(root + "/a/dataInfo.dat");
    const std::string dump = Tool("dump " + root + "/a").out;
    std::string farDate = dump;
    const size_t at = farDate.find("\"ticks\": ");
    ASSERT_NE(at, std::string::npos);
    farDate.replace(at, farDate.find(',', at) - at, "\"ticks\": 3155378976000000000");
    std::string nulls = dump.substr(0, dump.find("\"lines\": [") + 10);
    for (int i = 0; i < 1000000; ++i) nulls += i ? ",null" : "null";
    nulls += "]}";
    struct Case {
        const char* what;
        std::string input, message;
    };
    const Case cases[] = {
        {"50,000 nested brackets", std::string(50000, '[') + std::string(50000, ']'), "nested deeper than 64 levels"},
        {"a date past year 9999", farDate, "expected an integer from 0 to 3155378975999999999"},
        {"a million null lines", nulls, "not saved, the game could not read it back"},
        {"a 17 MiB text", "\"" + std::string(17 << 20, 'x') + "\"", "larger than any save"},
        {"a long bad token", "{\"general\": " + std::string(100000, 'z') + "}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolRun r = Tool("load " + root + "/a", c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out.substr(0, 400);
        EXPECT_LT(r.out.size(), 600u) << r.out.substr(0, 400);
        EXPECT_EQ(ReadBytes(root + "/a/generalData.dat"), general);
        EXPECT_EQ(ReadBytes(root + "/a/dataInfo.dat"), lines);
    }
    EXPECT_EQ(FolderNames(root + "/a").size(), 2u);
}

// A general file without its line file (the very first save cut short) dumps, and loads back
// into a folder the game reads the same way.
TEST_F(SaveToolTest, AGeneralFileWithoutLineFileDumpsAsTheGameReadsIt) {
    fs::remove(root + "/a/dataInfo.dat");
    ToolRun dump = Tool("dump " + root + "/a");
    ASSERT_EQ(dump.status, 0) << dump.out;
    EXPECT_NE(dump.out.find("no line file; the game starts every line anew"), std::string::npos);
    const std::string json = dump.out.substr(dump.out.find('{'));
    EXPECT_NE(json.find("\"lines\": []"), std::string::npos);
    ToolRun load = Tool("load " + root + "/b", json.substr(0, json.rfind('}') + 1));
    ASSERT_EQ(load.status, 0) << load.out;
    EXPECT_EQ(SaveFiles(root + "/b").LoadLines().data.size(), 0u);
    EXPECT_EQ(ReadBytes(root + "/b/generalData.dat"), ReadBytes(root + "/a/generalData.dat"));
}

// Every command that replaces the files keeps the ones before as a backup; restore puts them
// back and leaves standard input alone (it is no input of restore's).
TEST_F(SaveToolTest, LoadAndCloudDecodeKeepTheFilesTheyReplace) {
    const std::string general = ReadBytes(root + "/a/generalData.dat"), lines = ReadBytes(root + "/a/dataInfo.dat");
    fs::create_directories(root + "/new");
    ASSERT_EQ(SaveFiles(root + "/new").SaveBoth(GeneralData(), SampleLines(1)), "");
    const std::string json = Tool("dump " + root + "/new").out, cloud = Tool("cloud-encode " + root + "/new").out;
    struct Case {
        std::string command, input, reason;
    };
    for (const Case& c : {Case{"load", json, "before-load"}, Case{"cloud-decode", cloud, "before-cloud-decode"}}) {
        SCOPED_TRACE(c.command);
        ToolRun r = Tool(c.command + " " + root + "/a", c.input);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(ReadBytes(root + "/a/generalData.dat"), ReadBytes(root + "/new/generalData.dat"));
        const auto all = SaveBackup::List(root + "/a");
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all[0].reason, c.reason);
        EXPECT_NE(r.out.find(all[0].name), std::string::npos) << r.out;
        if (c.command == "load") {
            EXPECT_EQ(ReadBytes(all[0].path + "/generalData.dat"), general);
            EXPECT_EQ(ReadBytes(all[0].path + "/dataInfo.dat"), lines);
        }
    }
    const std::string name = SaveBackup::List(root + "/a").back().name;
    WriteBytes(root + "/stdin", "left for the next reader");
    std::string out;
    MonoPeer::Run("{ " + std::string(METRO_BINARY_DIR) + "/metro-save restore " + root + "/a " + name + "; cat; } < " +
                      root + "/stdin 2>&1",
                  out);
    EXPECT_NE(out.find("restored " + name), std::string::npos) << out;
    EXPECT_NE(out.find("left for the next reader"), std::string::npos) << out;
    EXPECT_EQ(ReadBytes(root + "/a/generalData.dat"), general);
}

// While a copy of the game holds the folder, metro-save neither reads nor writes it.
TEST_F(SaveToolTest, AFolderInUseIsRefused) {
    std::string error;
    auto lock = engine::FolderLock::Take(root + "/a", &error);
    ASSERT_TRUE(lock) << error;
    EXPECT_FALSE(engine::FolderLock::Take(root + "/a", &error));
    EXPECT_NE(error.find("another copy of the game is using this data folder"), std::string::npos) << error;
    const std::string dump = ReadBytes(root + "/a/generalData.dat");
    for (const char* command : {"dump ", "load "}) {
        ToolRun r = Tool(command + root + "/a", "{}");
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.out.find("another copy of the game is using this data folder"), std::string::npos) << r.out;
    }
    EXPECT_EQ(ReadBytes(root + "/a/generalData.dat"), dump);
    lock.reset();
    EXPECT_EQ(Tool("dump " + root + "/a").status, 0);
}

}  // namespace
