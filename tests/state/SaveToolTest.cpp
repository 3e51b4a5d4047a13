// metro-save as a player or a test runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "state/SaveFiles.h"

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
    const int status = MonoPeer::Run(std::string(METRO_BINARY_DIR) + "/metro-save " + args + " < " + base + ".in 2>" + base +
                                         ".err",
                                     out);
    return {WEXITSTATUS(status), out + ReadBytes(base + ".err")};
}

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::string(METRO_BINARY_DIR) + "/test-data/SaveTool." +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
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

}  // namespace
