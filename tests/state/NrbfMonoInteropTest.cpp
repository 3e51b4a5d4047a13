// Save files against an independent implementation of the format: Mono's BinaryFormatter with
// our records written in C#. Both directions, in UTC and in Seoul's time zone.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "state/StateJson.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace {

struct Interop {
    const char* name;
    // Whether our writer gives Mono's bytes for the graph we read from Mono's file.
    bool sameBytes;
};

const Interop kCases[] = {
    {"new-game", true},
    {"first-start", true},
    {"late-game", true},
    {"utc", true},
    {"unspecified", true},
    {"local-now", true},
    {"max-date", true},
    {"nulls", true},
    {"shared", true},
    {"lengths", true},
    {"empty-lines", true},
    // Mono writes an array that two members share once and refers to it again; our records hold
    // arrays by value, so the graph read back has two equal arrays and we write both.
    {"shared-arrays", false},
    // Mono writes two equal texts that are different string objects twice; our records keep no
    // string identity, and we write each distinct text once and refer to it after.
    {"equal-texts", false},
    // A general record of an older version without the levelData member; we write all eleven.
    {"no-level", false},
};

void PrintTo(const Interop& c, std::ostream* os) { *os << c.name; }

// What we make of one file: its JSON form and our bytes for the graph.
struct Ours {  // NOLINT(bugprone-exception-escape): the check takes the JSON member's moves for throwing
    nlohmann::json json;
    std::string bytes;
};

Ours ReadOurs(const std::string& file, const std::string& bytes) {
    if (file == "generalData.dat") {
        auto g = nrbf::NrbfReader::ReadGeneralData(bytes);
        return {nlohmann::json::parse(StateJson::ToJson(*g).dump()), nrbf::NrbfWriter::Write(*g)};
    }
    if (file == "dataInfo.dat") {
        auto l = nrbf::NrbfReader::ReadLineDataArray(bytes);
        return {nlohmann::json::parse(StateJson::ToJson(l).dump()), nrbf::NrbfWriter::Write(l)};
    }
    auto e = nrbf::NrbfReader::ReadEntireData(bytes);
    return {nlohmann::json::parse(StateJson::ToJson(e).dump()), nrbf::NrbfWriter::Write(e)};
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(i);
}

class NrbfMonoInterop : public ::testing::TestWithParam<std::tuple<Interop, std::string>> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(MonoPeer::Build()); }
    std::string Folder(const std::string& what) {
        std::string dir = std::string(METRO_BINARY_DIR) + "/test-data/nrbf-interop/" + what;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

TEST_P(NrbfMonoInterop, BothDirectionsAgree) {
    const auto& [c, tz] = GetParam();
    const std::string dir = Folder(std::string(c.name) + "-" + (tz == "UTC" ? "utc" : "seoul"));
    MonoPeer::Call(std::string("write ") + c.name + " " + dir, tz);
    int files = 0;
    for (const char* file : {"generalData.dat", "dataInfo.dat", "entire.dat"}) {
        const std::string path = dir + "/" + file;
        if (!std::filesystem::exists(path)) continue;
        ++files;
        SCOPED_TRACE(path);
        const std::string mono = ReadBytes(path);

        // Mono wrote, we read: the same values.
        Ours ours;
        ASSERT_NO_THROW(ours = ReadOurs(file, mono));
        EXPECT_EQ(nlohmann::json::parse(MonoPeer::Call("dump " + path, tz)), ours.json);
        if (c.sameBytes) {
            EXPECT_TRUE(ours.bytes == mono) << FirstDifference(ours.bytes, mono);
        }

        // We wrote, Mono reads: the same values, and Mono writes our bytes back.
        const std::string oursPath = dir + "/ours-" + file;
        WriteBytes(oursPath, ours.bytes);
        EXPECT_EQ(nlohmann::json::parse(MonoPeer::Call("dump " + oursPath, tz)), ours.json);
        MonoPeer::Call("reserialize " + oursPath + " " + oursPath + ".again", tz);
        const std::string again = ReadBytes(oursPath + ".again");
        EXPECT_TRUE(again == ours.bytes) << FirstDifference(again, ours.bytes);
    }
    EXPECT_GT(files, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NrbfMonoInterop,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(std::string("UTC"), std::string("Asia/Seoul"))),
                         [](const auto& info) {
                             std::string n = std::string(std::get<0>(info.param).name) +
                                             (std::get<1>(info.param) == "UTC" ? "_utc" : "_seoul");
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

// A state made on our side (not read from Mono first) goes to Mono and back unchanged.
TEST(NrbfMonoInteropOurs, LateGameStateMadeHere) {
    ASSERT_TRUE(MonoPeer::Build());
    const std::string dir = std::string(METRO_BINARY_DIR) + "/test-data/nrbf-interop/ours-late-game";
    std::filesystem::create_directories(dir);
    SampleState s = LateGameState();
    s.lines[7] = s.lines[3];  // a record the array holds twice
    s.lines[9] = nullptr;
    const EntireData entire(s.general, s.lines);
    const std::string bytes = nrbf::NrbfWriter::Write(entire);
    WriteBytes(dir + "/entire.dat", bytes);
    for (const char* tz : {"UTC", "Asia/Seoul"}) {
        SCOPED_TRACE(tz);
        EXPECT_EQ(nlohmann::json::parse(MonoPeer::Call("dump " + dir + "/entire.dat", tz)),
                  nlohmann::json::parse(StateJson::ToJson(entire).dump()));
        MonoPeer::Call("reserialize " + dir + "/entire.dat " + dir + "/again.dat", tz);
        EXPECT_TRUE(ReadBytes(dir + "/again.dat") == bytes);
    }
}

}  // namespace
