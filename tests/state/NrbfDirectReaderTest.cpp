// The one-pass reader against the two-pass one: on any stream it either steps aside or gives
// exactly what the two-pass reader gives, and it takes the streams our writer and Mono write.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "SampleStates.h"
#include "state/nrbf/NrbfDirectReader.h"
#include "state/nrbf/NrbfError.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace {

using nrbf::NrbfDirectReader;
using nrbf::NrbfReader;
using nrbf::NrbfWriter;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(METRO_TEST_DIR) + "/mono/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

enum class Root { General, Lines, Entire };

// Our bytes for what each reader makes of the stream; "declined" or "refused" when it makes nothing.
struct Outcome {
    std::string direct;
    std::string twoPass;
};

Outcome ReadBoth(Root root, std::string_view bytes) {
    Outcome o;
    switch (root) {
        case Root::General: {
            auto d = NrbfDirectReader::ReadGeneralData(bytes);
            o.direct = d ? NrbfWriter::Write(*d) : "declined";
            break;
        }
        case Root::Lines: {
            auto d = NrbfDirectReader::ReadLineDataArray(bytes);
            o.direct = d ? NrbfWriter::Write(*d) : "declined";
            break;
        }
        case Root::Entire: {
            auto d = NrbfDirectReader::ReadEntireData(bytes);
            o.direct = d ? NrbfWriter::Write(*d) : "declined";
            break;
        }
    }
    try {
        if (root == Root::General) o.twoPass = NrbfWriter::Write(*NrbfReader::TwoPassGeneralData(bytes));
        if (root == Root::Lines) o.twoPass = NrbfWriter::Write(NrbfReader::TwoPassLineDataArray(bytes));
        if (root == Root::Entire) o.twoPass = NrbfWriter::Write(NrbfReader::TwoPassEntireData(bytes));
    } catch (const nrbf::NrbfError&) {
        o.twoPass = "refused";
    }
    return o;
}

// Either reader's result for the stream, or a failure naming how they part.
::testing::AssertionResult Agree(Root root, std::string_view bytes) {
    const Outcome o = ReadBoth(root, bytes);
    if (o.direct == "declined" || o.direct == o.twoPass) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the one-pass reader accepts what the two-pass reader "
                                         << (o.twoPass == "refused" ? "refuses" : "reads otherwise");
}

// A state with the shapes a save can take: arrays of every length around the word sizes of the
// packed flags, null arrays, records and texts, texts repeated and in Korean, missing lines.
SampleState RandomState(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    SampleState s = LateGameState();
    s.lines = SampleLines(pick(40));
    if (pick(4) == 0) {  // runs of nulls in both lengths of their record
        s.lines.resize(s.lines.size() + 300 + static_cast<size_t>(pick(2)) * 100);
        s.lines.push_back(SampleLines(1)[0]);
    }
    for (auto& line : s.lines) {
        if (!line) continue;
        if (pick(12) == 0) {
            line = nullptr;
            continue;
        }
        for (auto* a :
             {&line->hasStation, &line->connected, &line->hasAllStations, &line->installed, &line->sectionExpanded}) {
            if (pick(10) == 0) {
                a->reset();
                continue;
            }
            const size_t n = pick(4) == 0 ? static_cast<size_t>(pick(200)) : static_cast<size_t>(pick(70));
            (*a)->resize(n);
            const int mode = pick(3);  // all clear, all set, mixed
            for (size_t i = 0; i < n; ++i) (**a)[i] = mode == 1 || (mode == 2 && pick(2));
        }
        if (pick(8) == 0) line->trainExpandStatus.reset();
        line->numOfTrain = static_cast<int32_t>(rng());
    }
    const char* texts[] = {"김밥천국", "", "카페 ☕", "음식점", "GS25"};
    auto& rent = *s.general->rentData;
    for (auto* a : {&rent.waitingRentNames, &rent.waitingRentTypes}) {
        if (pick(8) == 0) {
            a->reset();
            continue;
        }
        (*a)->resize(static_cast<size_t>(pick(300)));
        const int sparse = pick(3) == 0 ? 100 : 3;
        for (auto& t : **a) {
            if (pick(sparse) != 0) t.reset();
            else t = texts[pick(5)];
        }
    }
    if (pick(6) == 0) s.general->eventData = nullptr;
    if (pick(6) == 0) s.general->bankData->isRegisteredSpecial.reset();
    const uint64_t ticks = ((uint64_t{rng()} << 32) | rng()) % static_cast<uint64_t>(DateTime::kMaxTicks);
    s.general->playData->recentConnectedTime = {static_cast<int64_t>(ticks), static_cast<DateTime::Kind>(pick(3))};
    return s;
}

TEST(NrbfDirectReader, TakesOurStreamsAndMonosAndReadsThemAsTheTwoPassReader) {
    std::mt19937 rng(20261224);
    std::string reused;  // one buffer for every write, large and small
    for (int round = 0; round < 60; ++round) {
        const SampleState s = RandomState(rng);
        const std::string general = NrbfWriter::Write(*s.general);
        const std::string lines = NrbfWriter::Write(s.lines);
        const std::string entire = NrbfWriter::Write(EntireData(s.general, s.lines));
        NrbfWriter::Write(s.lines, reused);
        EXPECT_TRUE(reused == lines) << "round " << round;
        NrbfWriter::Write(*s.general, reused);
        EXPECT_TRUE(reused == general) << "round " << round;
        const std::pair<Root, const std::string*> files[] = {
            {Root::General, &general}, {Root::Lines, &lines}, {Root::Entire, &entire}};
        for (auto [root, bytes] : files) {
            const Outcome o = ReadBoth(root, *bytes);
            EXPECT_TRUE(o.direct == *bytes) << "round " << round << ", root " << static_cast<int>(root);
            EXPECT_TRUE(o.twoPass == *bytes) << "round " << round << ", root " << static_cast<int>(root);
        }
    }
    // Mono's files take the one-pass road too, except the shapes it leaves to the two passes:
    // a line record that two places of the array share (shared, nulls) and an older general record.
    const std::tuple<const char*, Root, bool> mono[] = {
        {"first-start.generalData.dat", Root::General, true},
        {"first-start.dataInfo.dat", Root::Lines, true},
        {"late-game.generalData.dat", Root::General, true},
        {"late-game.entire.dat", Root::Entire, true},
        {"four-cards.generalData.dat", Root::General, true},
        {"four-lines.dataInfo.dat", Root::Lines, true},
        {"nulls.entire.dat", Root::Entire, false},
        {"shared.dataInfo.dat", Root::Lines, false},
        {"no-level.generalData.dat", Root::General, false},
    };
    for (auto [name, root, direct] : mono) {
        const Outcome o = ReadBoth(root, Fixture(name));
        EXPECT_NE(o.twoPass, "refused") << name;
        EXPECT_TRUE(direct ? o.direct == o.twoPass : o.direct == "declined") << name;
    }
}

TEST(NrbfDirectReader, DamagedStreamsAreLeftToTheTwoPassReader) {
    std::mt19937 rng(7);
    const SampleState s = RandomState(rng);
    const std::pair<Root, std::string> files[] = {
        {Root::Entire, Fixture("late-game.entire.dat")},
        {Root::Entire, Fixture("nulls.entire.dat")},
        {Root::General, NrbfWriter::Write(*s.general)},
        {Root::Lines, NrbfWriter::Write(s.lines)},
    };
    for (const auto& [root, file] : files) {
        for (size_t n = 0; n < file.size(); ++n) ASSERT_TRUE(Agree(root, file.substr(0, n))) << "cut at " << n;
        for (size_t i = 0; i < file.size(); ++i) {
            std::string damaged = file;
            damaged[i] = static_cast<char>(damaged[i] ^ static_cast<char>(1 + rng() % 255));
            ASSERT_TRUE(Agree(root, damaged)) << "byte " << i << " changed";
        }
        // A stream that is fine on its own but of another root.
        for (Root other : {Root::General, Root::Lines, Root::Entire}) ASSERT_TRUE(Agree(other, file));
    }
    // The records half filled by the reads given up above are kept for later reads, which still
    // give every member as the stream has it.
    const SampleState other = RandomState(rng);
    const std::string lines = NrbfWriter::Write(other.lines);
    EXPECT_TRUE(NrbfWriter::Write(*NrbfDirectReader::ReadLineDataArray(lines)) == lines);
    const std::string entire = NrbfWriter::Write(EntireData(other.general, other.lines));
    EXPECT_TRUE(NrbfWriter::Write(*NrbfDirectReader::ReadEntireData(entire)) == entire);
}

// Line records of a read keep their blocks for the next read on the thread that frees them;
// records may outlive the thread that read them, and be freed on one that ends first.
TEST(NrbfDirectReader, LineRecordsOutliveTheThreadThatReadThem) {
    const std::string bytes = NrbfWriter::Write(SampleLines(26));
    std::vector<std::shared_ptr<LineData>> fromThread;
    std::thread([&] { fromThread = *NrbfDirectReader::ReadLineDataArray(bytes); }).join();
    auto here = *NrbfDirectReader::ReadLineDataArray(bytes);
    std::thread([moved = std::move(here)]() mutable { moved.clear(); }).join();
    EXPECT_TRUE(NrbfWriter::Write(fromThread) == bytes);
    fromThread.clear();
    EXPECT_TRUE(NrbfWriter::Write(*NrbfDirectReader::ReadLineDataArray(bytes)) == bytes);
}

// A later read takes again only the records nobody holds: records still held, whole or a part
// of one, keep what they read, whether the next stream is longer, shorter or of another state.
TEST(NrbfDirectReader, RecordsStillHeldAreNotReadOver) {
    std::mt19937 rng(11);
    const SampleState s = LateGameState();
    const std::string lines = NrbfWriter::Write(SampleLines(26));
    const std::string general = NrbfWriter::Write(*s.general);
    const std::string entire = NrbfWriter::Write(EntireData(s.general, SampleLines(26)));
    auto heldLines = *NrbfDirectReader::ReadLineDataArray(lines);
    std::shared_ptr<LineData> oneLine = NrbfDirectReader::ReadLineDataArray(lines)->at(1);
    std::shared_ptr<GeneralData> heldGeneral = NrbfDirectReader::ReadGeneralData(general);
    std::shared_ptr<BankData> bank = NrbfDirectReader::ReadGeneralData(general)->bankData;
    EntireData heldEntire = *NrbfDirectReader::ReadEntireData(entire);
    for (int round = 0; round < 6; ++round) {
        const SampleState other = RandomState(rng);
        const std::string l = NrbfWriter::Write(other.lines);
        const std::string g = NrbfWriter::Write(*other.general);
        const std::string e = NrbfWriter::Write(EntireData(other.general, other.lines));
        EXPECT_TRUE(NrbfWriter::Write(*NrbfDirectReader::ReadLineDataArray(l)) == l) << "round " << round;
        EXPECT_TRUE(NrbfWriter::Write(*NrbfDirectReader::ReadGeneralData(g)) == g) << "round " << round;
        EXPECT_TRUE(NrbfWriter::Write(*NrbfDirectReader::ReadEntireData(e)) == e) << "round " << round;
    }
    EXPECT_TRUE(NrbfWriter::Write(heldLines) == lines);
    EXPECT_TRUE(*oneLine == *heldLines.at(1));
    EXPECT_TRUE(NrbfWriter::Write(*heldGeneral) == general);
    GeneralData withBank = *heldGeneral;
    withBank.bankData = bank;
    EXPECT_TRUE(NrbfWriter::Write(withBank) == general);
    EXPECT_TRUE(NrbfWriter::Write(heldEntire) == entire);
}

}  // namespace
