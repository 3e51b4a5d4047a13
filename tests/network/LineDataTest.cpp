#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "network/LineCatalog.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const LineCatalog& Shipped() {
    static const LineCatalog catalog = LineCatalog::Load(METRO_SOURCE_DATA_DIR);
    return catalog;
}

const LineCatalog::Entry& L(Line line) { return Shipped().Get(line); }

std::string Name(Line line, int slot) { return L(line).stationNames.stations.at(static_cast<std::size_t>(slot)).name; }

int SectionOf(Line line, int slot) {
    const auto& sections = L(line).priceData.Sections();
    for (std::size_t s = 0; s < sections.size(); ++s)
        if (sections[s].from <= slot && slot <= sections[s].to) return static_cast<int>(s);
    return -1;
}

// ---- the shipped data ----------------------------------------------------------------------------

TEST(LineDataTest, EveryLineLoadsWithItsOwnValue) {
    ASSERT_EQ(Shipped().Entries().size(), 26u);
    std::set<std::string> names, colours;
    for (int i = 0; i < kLineCount; ++i) {
        const auto& e = Shipped().Entries()[static_cast<std::size_t>(i)];
        EXPECT_EQ(LineIndex(e.line), i);
        EXPECT_FALSE(e.lineName.empty());
        EXPECT_TRUE(names.insert(e.lineName).second) << "two lines named " << e.lineName;
        ASSERT_EQ(e.lineColorHex.size(), 7u);
        EXPECT_EQ(e.lineColorHex[0], '#');
        EXPECT_EQ(e.lineColorHex.find_first_not_of("0123456789ABCDEFabcdef", 1), std::string::npos);
        EXPECT_TRUE(colours.insert(e.lineColorHex).second) << "two lines coloured " << e.lineColorHex;
        EXPECT_EQ(e.starting.limitTrain, e.line == Line::Line1 ? 10 : 0) << e.lineName;
    }
    EXPECT_EQ(L(Line::Line1).lineName, "1호선");
    EXPECT_EQ(L(Line::Line1).lineColorHex, "#0052A4");
    EXPECT_EQ(L(Line::SuinBundang).lineName, "수인분당선");
}

TEST(LineDataTest, SlotCountsMatchTheSavedStateTheyFill) {
    struct Case {
        Line line;
        int exact;
        int atLeast;
    };
    const Case cases[] = {
        {Line::Line1, 97, 0},   {Line::Line2, 51, 0},  {Line::Line3, 44, 0},  {Line::Line4, 48, 0},
        {Line::BusanDH, 23, 0}, {Line::Line5, -1, 56}, {Line::Line6, -1, 39},
    };
    for (const Case& c : cases) {
        const int slots = L(c.line).starting.stationSlots;
        if (c.exact >= 0) {
            EXPECT_EQ(slots, c.exact) << LineEnumName(c.line);
        }
        EXPECT_GE(slots, c.atLeast) << LineEnumName(c.line);
    }
    EXPECT_GE(L(Line::Line1).starting.sections, 8);
    EXPECT_GE(L(Line::Line4).starting.sections, 3);  // the station scene looks at sections 0-2
}

TEST(LineDataTest, SectionsCoverEverySlotOnceInOrderAndEveryTableHasOneEntryPerSection) {
    for (const auto& e : Shipped().Entries()) {
        const PriceData& p = e.priceData;
        const auto& sections = p.Sections();
        ASSERT_FALSE(sections.empty()) << e.lineName;
        EXPECT_EQ(e.starting.sections, static_cast<int>(sections.size()));
        int next = 0;
        for (const Section& s : sections) {
            EXPECT_FALSE(s.name.empty()) << e.lineName;
            EXPECT_EQ(s.from, next) << e.lineName << " " << s.name;
            EXPECT_LE(s.from, s.to) << e.lineName << " " << s.name;
            next = s.to + 1;
        }
        EXPECT_EQ(next, e.starting.stationSlots) << e.lineName;
        const std::size_t n = sections.size();
        EXPECT_EQ(p.ExpandPrice().size(), n);
        EXPECT_EQ(p.ConnectPrice().size(), n);
        EXPECT_EQ(p.ConnectTimeMoney().size(), n);
        EXPECT_EQ(p.ScreenDoorPrice().size(), n);
        EXPECT_EQ(p.ScreenDoorReputation().size(), n);

        ASSERT_TRUE(e.HasStationNames()) << e.lineName;
        ASSERT_EQ(e.stationNames.stations.size(), static_cast<std::size_t>(e.starting.stationSlots));
        for (const auto& s : e.stationNames.stations) EXPECT_FALSE(s.name.empty()) << e.lineName;
    }
}

TEST(LineDataTest, StationOrderFollowsTheLegacyKeysAndTheStartingStations) {
    // Three owned stations of a new game, each in one of the sections opened at start.
    EXPECT_EQ(Name(Line::Line1, 24), "청량리");
    EXPECT_EQ(Name(Line::Line1, 33), "서울역");
    EXPECT_EQ(Name(Line::Line1, 75), "수원");
    EXPECT_EQ(SectionOf(Line::Line1, 24), 1);
    EXPECT_EQ(SectionOf(Line::Line1, 33), 2);
    EXPECT_EQ(SectionOf(Line::Line1, 75), 4);
    // Ends and a few landmarks of the legacy key lists (Bool_soyosan ... Bool_sinchang, etc.).
    struct Anchor {
        Line line;
        int slot;
        const char* name;
    };
    const Anchor anchors[] = {
        {Line::Line1, 0, "소요산"},  {Line::Line1, 23, "회기"},
        {Line::Line1, 61, "인천"},   {Line::Line1, 62, "가산디지털단지"},
        {Line::Line1, 77, "서동탄"}, {Line::Line1, 96, "신창"},
        {Line::Line2, 0, "신설동"},  {Line::Line2, 27, "신도림"},
        {Line::Line2, 47, "까치산"}, {Line::Line2, 50, "도림천"},
        {Line::Line3, 0, "대화"},    {Line::Line3, 43, "오금"},
        {Line::Line4, 0, "당고개"},  {Line::Line4, 17, "서울역"},
        {Line::Line4, 47, "오이도"}, {Line::Line5, 43, "상일동"},
        {Line::Line5, 44, "강일"},   {Line::Line5, 49, "둔촌동"},
        {Line::Line6, 0, "신내"},    {Line::BusanDH, 8, "일광"},
        {Line::BusanDH, 22, "부전"},
    };
    for (const Anchor& a : anchors) EXPECT_EQ(Name(a.line, a.slot), a.name) << LineEnumName(a.line) << " " << a.slot;
}

TEST(LineDataTest, SuinBundangContinuesWithBundangsStationsAndSections) {
    const auto& bd = L(Line::Bundang);
    const auto& suin = L(Line::SuinBundang);
    ASSERT_EQ(suin.starting.stationSlots, kSuinBundangSharedOffset + bd.starting.stationSlots);
    for (int i = 0; i < bd.starting.stationSlots; ++i)
        EXPECT_EQ(Name(Line::SuinBundang, kSuinBundangSharedOffset + i), Name(Line::Bundang, i)) << i;
    // Completing a Bundang section by section purchase completes the matching Suin-Bundang one.
    const auto& bs = bd.priceData.Sections();
    const auto& ss = suin.priceData.Sections();
    ASSERT_GE(ss.size(), bs.size());
    const std::size_t first = ss.size() - bs.size();
    EXPECT_EQ(ss[first].from, kSuinBundangSharedOffset);
    for (std::size_t i = 0; i < bs.size(); ++i) {
        EXPECT_EQ(ss[first + i].from, bs[i].from + kSuinBundangSharedOffset);
        EXPECT_EQ(ss[first + i].to, bs[i].to + kSuinBundangSharedOffset);
    }
}

// The value of a big amount, for ordering amounts whatever their split.
long double Value(const LargeVariable& v) {
    return static_cast<long double>(v.highUnit) * 1e16L + static_cast<long double>(v.lowUnit);
}

TEST(LineDataTest, EachLinesTrainsBringMoreAndCostMoreThanTheLineBefore) {
    for (int i = 1; i < kLineCount; ++i) {
        const PriceData& before = Shipped().Entries()[static_cast<std::size_t>(i - 1)].priceData;
        const PriceData& now = Shipped().Entries()[static_cast<std::size_t>(i)].priceData;
        const std::string name(LineEnumName(static_cast<Line>(i)));
        for (int n = 0; n < LineCatalog::kMaxTrains; ++n) {
            ASSERT_GT(now.GetTrainPassenger(n), before.GetTrainPassenger(n)) << name << " train " << n;
            ASSERT_GT(now.GetTrainPrice(n), before.GetTrainPrice(n)) << name << " train " << n;
        }
        // The other purchases of a line follow the same rise.
        auto table = [](const PriceData& p, std::uint64_t v) { return Value(p.TableAmount(v)); };
        EXPECT_GT(table(now, now.StationPrice()), table(before, before.StationPrice())) << name;
        EXPECT_GT(table(now, now.GetVehicleBasePrice(0)), table(before, before.GetVehicleBasePrice(0))) << name;
        EXPECT_GT(table(now, now.GetVehicleBaseExPrice(0)), table(before, before.GetVehicleBaseExPrice(0))) << name;
        EXPECT_GT(table(now, now.ExpandPrice()[0]), table(before, before.ExpandPrice()[0])) << name;
        EXPECT_GT(table(now, now.TrainExpandPrice()), table(before, before.TrainExpandPrice())) << name;
        EXPECT_GT(now.TrainExapndPassenger(), before.TrainExapndPassenger()) << name;
    }
}

TEST(LineDataTest, PricesStayPayableUpToAFullDepot) {
    for (const auto& e : Shipped().Entries()) {
        for (int n = 0; n < LineCatalog::kMaxTrains; ++n) {
            LargeVariable price = e.priceData.GetTrainPrice(n);
            ASSERT_LT(price.lowUnit, MoneyUnitTranslator::max) << e.lineName << " train " << n;
            ASSERT_GT(Value(price), 0.0L) << e.lineName << " train " << n;
        }
    }
}

TEST(LineDataTest, FirstMinutesAndLateGameScale) {
    const PriceData& one = L(Line::Line1).priceData;
    // The tutorial grants 1300 for the first train; the starting limit of 100 holds the first
    // train with the one starting passenger, but not the second, so the tutorial moves on.
    LargeVariable first = one.GetTrainPrice(0);
    EXPECT_EQ(first.highUnit, 0u);
    EXPECT_LE(first.lowUnit, 1300u);
    EXPECT_LE(1 + one.GetTrainPassenger(0), 100u);
    EXPECT_GT(1 + one.GetTrainPassenger(0) + one.GetTrainPassenger(1), 100u);
    EXPECT_FALSE(one.IsLargeUnit());
    EXPECT_NE(one.UTotalTouch(), 0u);

    // Units of 10^16, once taken up, stay for every later line; the last line uses all of them.
    bool train = false, table = false, income = false;
    for (const auto& e : Shipped().Entries()) {
        const PriceData& p = e.priceData;
        if (train) {
            EXPECT_EQ(p.UTotalTouch(), 0u) << e.lineName;
        }
        if (table) {
            EXPECT_TRUE(p.IsLargeUnit()) << e.lineName;
        }
        if (income) {
            EXPECT_TRUE(p.ConnectTMLargeUnit()) << e.lineName;
        }
        train = p.UTotalTouch() == 0;
        table = p.IsLargeUnit();
        income = p.ConnectTMLargeUnit();
    }
    EXPECT_TRUE(train && table && income);
    // Money in 해 and 자: the last line's late trains cost well over 10^22.
    EXPECT_GT(Value(L(Line::Gyeonggang).priceData.GetTrainPrice(LineCatalog::kMaxTrains - 1)), 1e22L);
}

// ---- the price functions -------------------------------------------------------------------------

PriceData Model(std::array<float, 3> factors, std::uint64_t passenger, std::uint64_t add, std::uint64_t plainBase,
                float largeBase = 0) {
    PriceData::Values v;
    v.trainPriceFactors = factors;
    v.trainPassenger = passenger;
    v.trainPassengerAdd = add;
    v.uTotalTouch = plainBase;
    v.totalTouch = largeBase;
    v.basePrice = 1000;
    v.basePriceAdd = 250;
    v.basePriceEx = 400;
    v.basePriceExAdd = 40;
    return PriceData(v);
}

TEST(LineDataTest, TrainPriceWorkedValues) {
    struct Case {
        const char* what;
        PriceData model;
        int trains;
        std::uint64_t low, high;
    };
    const Case cases[] = {
        {"no train yet: (a + b + c) x base", Model({1, 2, 3}, 7, 3, 100), 0, 600, 0},
        {"passengers 10 + 15 + 20 + 25 = 70 join the base", Model({0, 0, 1}, 10, 5, 30), 4, 100, 0},
        {"the base is taken in single precision", Model({0, 0, 1}, 0, 0, 16777217), 0, 16777216, 0},
        // m = b t + a t t + c rounded step by step in float: neither double arithmetic (19136601)
        // nor another grouping (19136602, or 19136600 fused) gives this.
        {"float order of the multiplier", Model({0.0373f, 4.0935f, 17.29f}, 0, 0, 123457), 26, 19136604, 0},
        {"10^16 base: Y = 2.5, low carries the float value of 10^16", Model({0, 0, 1}, 0, 0, 0, 2.5f), 0,
         5000000136282112ULL, 2},
        // Y = (0.25 + (0.6 + 0.2) x 3 x 0.5) x 16 = 23.2 in float.
        {"10^16 base with passengers",
         Model({0.5f, 1.5f, 2}, 3'000'000'000'000'000ULL, 1'000'000'000'000'000ULL, 0, 0.25f), 3, 1999988565475328ULL,
         23},
        {"a negative price goes through the signed conversion", Model({0, 0, -1}, 0, 0, 5), 0,
         std::numeric_limits<std::uint64_t>::max() - 4, 0},
        {"a price past 2^64 cannot be paid", Model({0, 0, 1e10f}, 0, 0, 10'000'000'000ULL), 0,
         std::numeric_limits<std::uint64_t>::max(), 0},
    };
    for (const Case& c : cases) {
        LargeVariable price{123, 456};
        c.model.GetTrainPrice(c.trains, price);
        EXPECT_EQ(price.lowUnit, c.low) << c.what;
        EXPECT_EQ(price.highUnit, c.high) << c.what;
    }
    // Line 1's first two trains: the first within a minute of touching at 1$ a touch, and both
    // within the tutorial's grant of 1300.
    const PriceData& one = L(Line::Line1).priceData;
    EXPECT_EQ(one.GetTrainPrice(0).lowUnit, 75u);
    EXPECT_EQ(one.GetTrainPrice(1).lowUnit, 228u);
}

TEST(LineDataTest, PassengerAndVehicleBaseFormulas) {
    PriceData m = Model({0, 0, 1}, 10, 5, 1);
    EXPECT_EQ(m.GetTrainPassenger(0), 10u);
    EXPECT_EQ(m.GetTrainPassenger(1), 15u);
    EXPECT_EQ(m.GetTrainPassenger(4), 30u);
    EXPECT_EQ(m.GetVehicleBasePrice(0), 1000u);
    EXPECT_EQ(m.GetVehicleBasePrice(3), 1750u);
    EXPECT_EQ(m.GetVehicleBaseExPrice(0), 400u);
    EXPECT_EQ(m.GetVehicleBaseExPrice(6), 640u);
    // 64-bit wrapping, as the saved counters have always been summed.
    PriceData wrap = Model({0, 0, 1}, std::numeric_limits<std::uint64_t>::max(), 1, 1);
    EXPECT_EQ(wrap.GetTrainPassenger(1), 0u);

    PriceData::Values large;
    large.isLargeUnit = true;
    large.connectTMLargeUnit = false;
    PriceData lp(large);
    EXPECT_EQ(lp.TableAmount(3).highUnit, 3u);
    EXPECT_EQ(lp.TableAmount(3).lowUnit, 0u);
    EXPECT_EQ(lp.ConnectIncomeAmount(3).lowUnit, 3u);
}

// ---- broken data ---------------------------------------------------------------------------------

class LineDataFiles : public ::testing::Test {
public:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("metro-lines-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(METRO_SOURCE_DATA_DIR) / "lines", dir / "lines");
        fs::copy(fs::path(METRO_SOURCE_DATA_DIR) / "Json", dir / "Json");
    }
    void TearDown() override { fs::remove_all(dir); }

    json Read(const fs::path& rel) {
        std::ifstream in(dir / rel);
        return json::parse(in);
    }
    void Write(const fs::path& rel, const std::string& text) { std::ofstream(dir / rel, std::ios::trunc) << text; }
    void Write(const fs::path& rel, const json& j) { Write(rel, j.dump(1)); }

    fs::path dir;
};

TEST_F(LineDataFiles, EveryProblemStopsTheLoadNamingTheFileAndTheReason) {
    using Edit = std::function<void(LineDataFiles&)>;
    auto editLine = [](const char* file, const std::function<void(json&)>& f) -> Edit {
        return [=](LineDataFiles& t) {
            json j = t.Read(fs::path("lines") / file);
            f(j);
            t.Write(fs::path("lines") / file, j);
        };
    };
    auto editNames = [](const char* file, const std::function<void(json&)>& f) -> Edit {
        return [=](LineDataFiles& t) {
            json j = t.Read(fs::path("Json") / file);
            f(j);
            t.Write(fs::path("Json") / file, j);
        };
    };
    // Drop the last station of a line: its names, slot count and last section all shrink.
    auto shorten = [](json& j) {
        j["stationSlots"] = j["stationSlots"].get<int>() - 1;
        auto& s = j["priceData"]["sections"].back();
        s["to"] = s["to"].get<int>() - 1;
    };
    auto dropName = [](json& j) { j["stations"].erase(j["stations"].size() - 1); };
    struct Case {
        const char* what;
        Edit edit;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"missing line file", [](LineDataFiles& t) { fs::remove(t.dir / "lines" / "Line7.json"); }, "lines/Line7.json",
         "missing"},
        {"not JSON", [](LineDataFiles& t) { t.Write("lines/Line3.json", std::string("{ \"line\": \"Line3\", ")); },
         "lines/Line3.json", "not valid JSON"},
        {"empty file", [](LineDataFiles& t) { t.Write("lines/Busan2.json", std::string("")); }, "lines/Busan2.json",
         "empty"},
        {"wrong line", editLine("Line9.json", [](json& j) { j["line"] = "Line8"; }), "lines/Line9.json",
         "file of Line9"},
        {"bad colour", editLine("Line2.json", [](json& j) { j["lineColor"] = "green"; }), "lines/Line2.json",
         "#RRGGBB"},
        {"misspelt member", editLine("Daegu1.json", [](json& j) { j["priceData"]["trainExpnadPrice"] = 1; }),
         "lines/Daegu1.json", "priceData.trainExpnadPrice is not a known member"},
        {"missing member", editLine("Daegu2.json", [](json& j) { j["priceData"].erase("stationPrice"); }),
         "lines/Daegu2.json", "priceData.stationPrice is missing"},
        {"negative price", editLine("Busan1.json", [](json& j) { j["priceData"]["basePrice"] = -5; }),
         "lines/Busan1.json", "basePrice must not be negative"},
        {"price as text", editLine("Busan3.json", [](json& j) { j["priceData"]["stationPrice"] = "100"; }),
         "lines/Busan3.json", "stationPrice must be a whole number"},
        {"gap between sections",
         editLine("Line3.json",
                  [](json& j) {
                      j["priceData"]["sections"][1]["from"] = j["priceData"]["sections"][1]["from"].get<int>() + 1;
                  }),
         "lines/Line3.json", "belongs to no section"},
        {"overlapping sections",
         editLine("Line4.json",
                  [](json& j) {
                      j["priceData"]["sections"][2]["from"] = j["priceData"]["sections"][2]["from"].get<int>() - 1;
                  }),
         "lines/Line4.json", "already holds"},
        {"a table one short", editLine("Line5.json", [](json& j) { j["priceData"]["connectPrice"].erase(0); }),
         "lines/Line5.json", "connectPrice has 6 entries for 7 sections"},
        {"free trains",
         editLine("Line6.json",
                  [](json& j) {
                      j["priceData"]["uTotalTouch"] = 0;
                      j["priceData"]["totalTouch"] = 0;
                  }),
         "lines/Line6.json", "free"},
        {"passengers past 64 bits",
         editLine("Line8.json", [](json& j) { j["priceData"]["trainPassengerAdd"] = 100000000000000000ULL; }),
         "lines/Line8.json", "64-bit"},
        {"missing station names", [](LineDataFiles& t) { fs::remove(t.dir / "Json" / "Incheon2.json"); },
         "Json/Incheon2.json", "missing"},
        {"a name short", editNames("Line2.json", dropName), "Json/Line2.json", "50 station names for 51 station slots"},
        {"an empty name", editNames("Busan4.json", [](json& j) { j["stations"][3]["name"] = ""; }), "Json/Busan4.json",
         "stations[3].name is empty"},
        {"Donghae line not 23 slots",
         [=](LineDataFiles& t) {
             editLine("BusanDH.json", shorten)(t);
             editNames("BusanDH.json", dropName)(t);
         },
         "lines/BusanDH.json", "23 station slots"},
        {"Suin-Bundang without room for Bundang's stations",
         [=](LineDataFiles& t) {
             editLine("SuinBundang.json", shorten)(t);
             editNames("SuinBundang.json", dropName)(t);
         },
         "lines/SuinBundang.json", "shared Bundang"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.edit(*this);
        try {
            LineCatalog::Load(dir);
            ADD_FAILURE() << c.what << ": loaded without complaint";
        } catch (const LineCatalog::LoadError& e) {
            EXPECT_NE(e.file().find(c.file), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), e.file() + ": " + e.reason());
        }
    }
}

TEST_F(LineDataFiles, AnUntouchedCopyLoadsLikeTheShippedData) {
    LineCatalog copy = LineCatalog::Load(dir);
    for (int i = 0; i < kLineCount; ++i) {
        const auto& a = copy.Entries()[static_cast<std::size_t>(i)];
        const auto& b = Shipped().Entries()[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.starting.stationSlots, b.starting.stationSlots);
        EXPECT_EQ(a.priceData.GetTrainPrice(42).lowUnit, b.priceData.GetTrainPrice(42).lowUnit);
    }
}

}  // namespace
