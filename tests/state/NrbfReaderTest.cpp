// The save-file reader: files Mono wrote (kept as fixtures), the other forms writers use for
// the same data, and the damage it must refuse without crashing, hanging or filling memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "MonoPeer.h"
#include "NrbfStreamBuilder.h"
#include "state/nrbf/NrbfError.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace {

using nrbf::NrbfError;
using nrbf::NrbfReader;
using nrbf::NrbfWriter;
using B = NrbfStreamBuilder;

std::string Fixture(const std::string& name) {
    return ReadBytes(std::string(METRO_TEST_DIR) + "/mono/fixtures/" + name);
}

TEST(NrbfFixtures, MonoFilesReadToTheirValuesAndWriteBackByteForByte) {
    const auto general = Fixture("first-start.generalData.dat");
    auto g = NrbfReader::ReadGeneralData(general);
    EXPECT_EQ(g->companyData->reputationTotalValue, 500);
    EXPECT_EQ(g->companyData->additionalPercentage, 100);
    EXPECT_EQ(g->rentData->quickRentCoolTime, 0);
    EXPECT_EQ(*g->rentData->waitingRentTypes, std::vector<NullableString>(5, std::string()));
    EXPECT_EQ(g->playData->recentConnectedTime,
              DateTime::Local(638'764'182'151'234'567LL));  // 2025-03-01 09:30:15.1234567
    EXPECT_EQ(g->settingData->soundVolume, 1.0f);
    EXPECT_EQ(NrbfWriter::Write(*g), general);

    const auto lineFile = Fixture("first-start.dataInfo.dat");
    auto lines = NrbfReader::ReadLineDataArray(lineFile);
    ASSERT_EQ(lines.size(), 26u);
    ASSERT_EQ(lines[0]->hasStation->size(), 97u);
    EXPECT_TRUE((*lines[0]->hasStation)[24] && (*lines[0]->hasStation)[33] && (*lines[0]->hasStation)[75]);
    EXPECT_EQ(lines[0]->limitTrain, 10);
    EXPECT_EQ(NrbfWriter::Write(lines), lineFile);

    const auto late = Fixture("late-game.entire.dat");
    EntireData e = NrbfReader::ReadEntireData(late);
    EXPECT_EQ(e.generalData->myAssetData->moneyHigh, UINT64_MAX);
    EXPECT_EQ(e.generalData->companyData->valuePoint, INT32_MIN);
    EXPECT_EQ((*e.generalData->rentData->waitingRentNames)[0], "김밥천국");
    EXPECT_EQ((*e.generalData->rentData->waitingRentNames)[3], std::nullopt);
    EXPECT_EQ(e.generalData->settingData->soundVolume, 0.35f);
    EXPECT_EQ(e.lineDatas->size(), 26u);
    EXPECT_EQ(NrbfWriter::Write(e), late);
}

TEST(NrbfFixtures, OlderAndOddShapesKeepWhatTheyHold) {
    // Saved before the level existed: the member is missing and reads as absent.
    auto old = NrbfReader::ReadGeneralData(Fixture("no-level.generalData.dat"));
    EXPECT_EQ(old->levelData, nullptr);
    EXPECT_EQ(old->myAssetData->numOfStations, 3);

    auto four = NrbfReader::ReadGeneralData(Fixture("four-cards.generalData.dat"));
    EXPECT_EQ(*four->itemData->cardAmounts, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(four->driverData->numOfDrivers->size(), 0u);

    auto lines = NrbfReader::ReadLineDataArray(Fixture("four-lines.dataInfo.dat"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3]->numOfTrain, 17);

    // One record at three places of the array stays one record.
    const auto sharedFile = Fixture("shared.dataInfo.dat");
    auto shared = NrbfReader::ReadLineDataArray(sharedFile);
    EXPECT_EQ(shared[0], shared[5]);
    EXPECT_EQ(shared[0], shared[25]);
    EXPECT_NE(shared[0], shared[1]);
    EXPECT_EQ(NrbfWriter::Write(shared), sharedFile);

    const auto nullsFile = Fixture("nulls.entire.dat");
    EntireData nulls = NrbfReader::ReadEntireData(nullsFile);
    EXPECT_EQ(nulls.generalData->myAssetData, nullptr);
    EXPECT_EQ(nulls.generalData->rentData->waitingRentTypes, std::nullopt);
    ASSERT_EQ(nulls.lineDatas->size(), 1005u);
    EXPECT_EQ((*nulls.lineDatas)[0], nullptr);
    EXPECT_NE((*nulls.lineDatas)[999], nullptr);
    EXPECT_EQ((*nulls.lineDatas)[263]->hasStation, std::nullopt);
    EXPECT_EQ(NrbfWriter::Write(nulls), nullsFile);
}

// A line array of three: a record, a null, the same class again in the short form.
B LineStream(const std::function<void(B&)>& elements = nullptr, std::string_view library = "Metro") {
    B b;
    b.Header().Library(2, library).LineArray(1, 3);
    if (elements) elements(b);
    else b.Ref(3).Null().Ref(4);
    b.Class<LineData>(3).LineValues(10, 5).ClassWithId(4, 3).LineValues(7, 0).BoolArray(5, {1, 0, 1}).End();
    return b;
}

TEST(NrbfReader, AcceptsEveryFormWritersUseForTheSameData) {
    struct Form {
        const char* name;
        std::string bytes;
        size_t length;
    };
    std::vector<Form> forms;
    forms.push_back({"reference form", LineStream().bytes, 3});
    forms.push_back({"nulls one by one", LineStream([](B& b) { b.Ref(3).Null().Null().Null().Ref(4); }).bytes, 5});
    forms.push_back({"null run of one byte", LineStream([](B& b) { b.Ref(3).Nulls256(3).Ref(4); }).bytes, 5});
    forms.push_back({"null run of four bytes", LineStream([](B& b) { b.Ref(3).Nulls(3).Ref(4); }).bytes, 5});
    for (auto& f : forms)
        if (f.length == 5) f.bytes[f.bytes.find("LineData") - 6] = 5;  // the array's length
    forms.push_back(
        {"full library name",
         LineStream(nullptr, "Other, Version=9.9.9.9, Culture=neutral, PublicKeyToken=0123456789abcdef").bytes, 3});
    // Ids that skip numbers, the library defined late, the record inline in the array.
    B skipped;
    skipped.Header(100).Library(-7).Rec(B::RT::BinaryArray).I32(100).U8(0).I32(1).I32(3).U8(4).Text("LineData").I32(-7);
    skipped.Class<LineData>(40000, -7).LineValues(10, 9);
    skipped.Null().Ref(555).ClassWithId(555, 40000).LineValues(7, 0).BoolArray(9, {1, 0, 1}).End();
    forms.push_back({"skipped ids and an inline record", skipped.bytes, 3});

    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        std::vector<std::shared_ptr<LineData>> lines;
        ASSERT_NO_THROW(lines = NrbfReader::ReadLineDataArray(f.bytes));
        ASSERT_EQ(lines.size(), f.length);
        EXPECT_EQ(lines[0]->limitTrain, 10);
        EXPECT_EQ(*lines[0]->hasStation, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(lines[0]->trainExpandStatus, std::nullopt);
        EXPECT_EQ(lines[1], nullptr);
        EXPECT_EQ(lines.back()->limitTrain, 7);
        EXPECT_EQ(lines.back()->hasStation, std::nullopt);
    }
}

TEST(NrbfReader, MissingMembersReadAsZeroAndUnknownPrimitivesAreDropped) {
    // A level record whose "exp" went by another name: exp reads as 0, the other is dropped.
    B b;
    b.Header().Library(2).Class<GeneralData>(1, 2, [](std::string_view m) { return m == "levelData"; }).Ref(3);
    b.Class<LevelData>(3, 2, nullptr,
                       [](std::string_view m) { return m == "exp" ? std::string("bonus") : std::string(m); });
    b.I32(42).I32(99).End();
    auto g = NrbfReader::ReadGeneralData(b.bytes);
    EXPECT_EQ(g->myAssetData, nullptr);
    ASSERT_NE(g->levelData, nullptr);
    EXPECT_EQ(g->levelData->level, 42);
    EXPECT_EQ(g->levelData->exp, 0);
}

std::string Refusal(const std::string& bytes) {
    try {
        NrbfReader::ReadLineDataArray(bytes);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(NrbfReader, RefusesDamagedStreamsWithTheReason) {
    const std::string good = LineStream().bytes;
    auto with = [&](std::string_view from, std::string_view to) {
        B b = LineStream();
        EXPECT_TRUE(b.Replace(from, to)) << "no " << from.size() << "-byte pattern";
        return b.bytes;
    };
    const std::string i3("\x03\x00\x00\x00", 4), i4("\x04\x00\x00\x00", 4), i5("\x05\x00\x00\x00", 4);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "ends in the middle"},
        {"no header", good.substr(1), "no header"},
        {"other version",
         with(std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x0c", 9),
              std::string("\x02\x00\x00\x00\x00\x00\x00\x00\x0c", 9)),
         "version 2.0"},
        {"id 0", with("\x05" + i3, "\x05" + std::string(4, '\0')), "id 0"},
        {"duplicate id", with("\x01" + i4 + i3, "\x01" + i3 + i3), "defined twice"},
        {"dangling reference", with("\x09" + i4, "\x09" + std::string("\x63\x00\x00\x00", 4)), "names no object"},
        {"reference of the wrong type", with("\x09" + i5, "\x09" + i4), "refers to a LineData"},
        {"array element of the wrong type", with("\x0a\x09" + i4, "\x0a\x09" + i5), "holds a primitive array"},
        {"duplicate member names", with("\x0anumOfTrain", "\x0alimitTrain"), "listed twice"},
        {"member of the Object kind",
         with("\x07\x07\x07\x07\x07\x07\x08\x08\x08\x08\x01\x01\x01\x01\x08\x01",
              "\x07\x07\x07\x07\x07\x02\x08\x08\x08\x08\x01\x01\x01\x01\x08"),
         "is Object"},
        {"member of another type", with("\x08\x08\x08\x08\x01", "\x08\x08\x08\x09\x01"),
         "LineData.numOfBaseEx is Int64"},
        {"unknown class", with("\x08LineData\x0a", "\x08LineDatx\x0a"), "unknown class 'LineDatx'"},
        {"invalid UTF-8", with("\x05Metro", "\x05Met\xc0\xafo"), "UTF-8"},
        {"surrogate in UTF-8", with("\x05Metro", "\x05M\xed\xa0\x80o"), "UTF-8"},
        {"boolean 2", with(std::string("\x01\x00\x01\x0b", 4), std::string("\x01\x02\x01\x0b", 4)), "boolean value 2"},
        {"array longer than the data", with("\x0f" + i5 + i3, "\x0f" + i5 + "\xff\xff\xff\x7f"),
         "longer than the data left"},
        {"negative length", with("\x0f" + i5 + i3, "\x0f" + i5 + "\xff\xff\xff\xff"), "negative array length"},
        {"null run past the end", with(std::string("\x0a\x09", 2), std::string("\x0d\x05\x09", 3)), "run of 5 nulls"},
        {"empty null run", with(std::string("\x0a\x09", 2), std::string("\x0d\x00\x09", 3)), "run of 0 nulls"},
        {"text past the end", with("\x05Metro", "\xff\xff\xff\x07Metro"), "longer than the data left"},
        {"data after the end", good + "x", "data after the end"},
        {"unknown record type", with(std::string("\x0a\x09", 2), std::string("\x63\x09", 2)), "unknown type 99"},
        {"typed primitive in an array",
         with(std::string("\x0a\x09", 2), std::string("\x08\x08\x01\x00\x00\x00\x09", 7)), "cannot stand in an array"},
        {"text in a record array", with(std::string("\x0a\x09", 2), std::string("\x06\x63\x00\x00\x00\x01x\x09", 8)),
         "a text in an array"},
        {"undefined library", with(std::string("\x0c\x02", 2), std::string("\x0c\x03", 2)), "library 2"},
        {"jagged array", with(std::string("\x07\x01\x00\x00\x00\x00", 6), std::string("\x07\x01\x00\x00\x00\x01", 6)),
         "array shape 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Refusal(c.bytes).find(c.reason), std::string::npos) << Refusal(c.bytes);
    }
    EXPECT_EQ(Refusal(good), "accepted");
}

TEST(NrbfReader, RefusesTheWrongRootAndOutOfRangeDates) {
    const std::string lines = LineStream().bytes;
    EXPECT_THROW(NrbfReader::ReadGeneralData(lines), NrbfError);
    EXPECT_THROW(NrbfReader::ReadEntireData(lines), NrbfError);
    EXPECT_THROW(NrbfReader::ReadLineDataArray(NrbfWriter::Write(GeneralData())), NrbfError);

    GeneralData g;
    g.playData->recentConnectedTime = DateTime::Local(DateTime::kMaxTicks);
    std::string bytes = NrbfWriter::Write(g);
    EXPECT_EQ(NrbfReader::ReadGeneralData(bytes)->playData->recentConnectedTime.ticks, DateTime::kMaxTicks);
    // A stream from elsewhere with a date past year 9999: the stored value one tick larger.
    const uint64_t stored = static_cast<uint64_t>(DateTime::kMaxTicks) | (uint64_t{2} << 62);
    const std::string at(reinterpret_cast<const char*>(&stored), 8);
    const size_t pos = bytes.find(at);
    ASSERT_NE(pos, std::string::npos);
    const uint64_t past = stored + 1;
    bytes.replace(pos, 8, std::string(reinterpret_cast<const char*>(&past), 8));
    try {
        NrbfReader::ReadGeneralData(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("date-time out of range"), std::string::npos);
    }
    // Our writer never makes such a stream: a date outside years 1-9999 is refused, not masked.
    for (int64_t ticks : {DateTime::kMaxTicks + 1, int64_t{-1}}) {
        g.playData->recentConnectedTime.ticks = ticks;
        EXPECT_THROW(NrbfWriter::Write(g), NrbfError) << ticks;
    }
}

TEST(NrbfReader, EveryCutOrFlippedByteIsRefusedOrReadNeverACrash) {
    const std::string file = Fixture("late-game.entire.dat");
    for (size_t n = 0; n < file.size(); ++n)
        EXPECT_THROW(NrbfReader::ReadEntireData(file.substr(0, n)), NrbfError) << "cut at " << n;
    for (size_t i = 0; i < file.size(); ++i) {
        std::string damaged = file;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
        try {
            NrbfReader::ReadEntireData(damaged);
        } catch (const NrbfError&) {
        }
    }
}

TEST(NrbfReader, SmallStreamsCannotExpandIntoHugeRecords) {
    // A text array of two billion nulls in a few bytes.
    B nulls;
    nulls.Header().Library(2).Class<GeneralData>(1, 2, [](std::string_view m) { return m == "rentData"; }).Ref(3);
    nulls.Class<RentData>(3, 2, [](std::string_view m) { return m == "waitingRentNames"; }).Ref(4);
    nulls.StringArray(4, 0x7fffffff).Nulls(0x7fffffff).End();
    EXPECT_THROW(NrbfReader::ReadGeneralData(nulls.bytes), NrbfError);

    // A thousand lines whose hasStation all refer to one array of 100,000 entries.
    B shared;
    const int32_t n = 1000;
    shared.Header().Library(2).LineArray(1, n);
    for (int32_t i = 0; i < n; ++i) shared.Ref(10 + i);
    shared.Class<LineData>(10).LineValues(0, 5);
    for (int32_t i = 1; i < n; ++i) shared.ClassWithId(10 + i, 10).LineValues(0, 5);
    shared.Rec(B::RT::ArraySinglePrimitive).I32(5).I32(100000).U8(1);
    shared.bytes.append(100000, '\0');
    shared.End();
    try {
        NrbfReader::ReadLineDataArray(shared.bytes);
        ADD_FAILURE() << "accepted";
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("expands"), std::string::npos) << e.what();
    }
    // A few shared copies are fine.
    B few;
    few.Header().Library(2).LineArray(1, 3).Ref(10).Ref(11).Ref(12);
    few.Class<LineData>(10).LineValues(0, 5).ClassWithId(11, 10).LineValues(0, 5).ClassWithId(12, 10).LineValues(0, 5);
    few.BoolArray(5, {1, 1}).End();
    auto lines = NrbfReader::ReadLineDataArray(few.bytes);
    EXPECT_EQ(*lines[2]->hasStation, (std::vector<bool>{true, true}));
}

TEST(NrbfFuzzCorpus, SeedsAreReadOrRefusedCleanly) {
    int seeds = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(METRO_TEST_DIR) + "/fuzz/corpus/fuzz_nrbf")) {
        const std::string bytes = ReadBytes(entry.path());
        SCOPED_TRACE(entry.path().string());
        ++seeds;
        int read = 0;
        for (int root = 0; root < 3; ++root) {
            try {
                if (root == 0) NrbfReader::ReadGeneralData(bytes);
                if (root == 1) NrbfReader::ReadLineDataArray(bytes);
                if (root == 2) NrbfReader::ReadEntireData(bytes);
                ++read;
            } catch (const NrbfError&) {
            }
        }
        EXPECT_LE(read, 1);
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
