#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "economy/MyAsset.h"
#include "platform/Chart.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "stats/StatsHistory.h"
#include "stats/StatsManager.h"
#include "stats/StatsPanel.h"
#include "stats/StatsSettings.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Sampled every 10 s for a simulated month: the cap holds, the last minutes keep every sample,
// the first point stays and the far past still has points spread over it.
TEST(StatsSeries, StaysWithinItsCapAndKeepsTheNewestDense) {
    StatsSeries s(400);
    const double step = 10, end = 30 * 86400.0;
    for (double t = 0; t <= end; t += step) {
        s.Add(t, t * 2);
        ASSERT_LE(s.points().size(), 400u) << "at " << t;
    }
    const auto& p = s.points();
    EXPECT_EQ(p.front().t, 0);
    EXPECT_EQ(p.back().t, end);
    size_t dense = 0;
    for (size_t i = p.size() - 1; i > 0 && p[i].t - p[i - 1].t == step; --i) ++dense;
    EXPECT_GE(dense, 30u) << "the last five minutes keep every sample";
    int lastHour = 0, firstWeek = 0;
    for (const auto& q : p) {
        lastHour += q.t >= end - 3600;
        firstWeek += q.t < 7 * 86400.0;
        EXPECT_EQ(q.v, q.t * 2) << "thinning keeps points as they were";
    }
    EXPECT_GE(lastHour, 100) << "the last hour stays readable";
    EXPECT_GE(firstWeek, 5) << "the first week is not thinned away";
    for (size_t i = 1; i < p.size(); ++i) ASSERT_LT(p[i - 1].t, p[i].t);
}

// Series thinned side by side drop what each would drop alone, whether their times agree
// (the history's series) or differ only inside (same length, same last time).
TEST(StatsSeries, SideBySideThinsAsAlone) {
    StatsSeries a(20), b(20), c(20), aloneA(20), aloneB(20);
    for (int i = 0; i < 300; ++i) {
        const double t = i * 10.0;
        const double u = i % 7 == 3 ? t - 4 : t;  // b's times differ now and then, never at the end
        a.Add(t, i);
        b.Add(i + 1 < 300 ? u : t, i);
        c.Add(t, -i);
    }
    for (int i = 0; i < 300; ++i) {
        const double t = i * 10.0;
        aloneA.Add(t, i);
    }
    for (int i = 0; i < 300; ++i) {
        const double t = i * 10.0;
        aloneB.Add(i + 1 < 300 && i % 7 == 3 ? t - 4 : t, i);
    }
    EXPECT_EQ(a.points(), aloneA.points());
    EXPECT_EQ(b.points(), aloneB.points());
    ASSERT_EQ(c.points().size(), a.points().size());
    for (size_t i = 0; i < a.points().size(); ++i) EXPECT_EQ(c.points()[i].t, a.points()[i].t);
}

TEST(StatsSeries, RestoreRefusesDisorderAndThinsALongList) {
    StatsSeries s(16);
    EXPECT_FALSE(s.Restore({{0, 1}, {5, 2}, {5, 3}}));
    EXPECT_FALSE(s.Restore({{-1, 1}}));
    EXPECT_FALSE(s.Restore({{0, 1}, {1, std::numeric_limits<double>::infinity()}}));
    EXPECT_TRUE(s.empty()) << "a refused list changes nothing";
    std::vector<StatsSeries::Point> many;
    for (int i = 0; i < 5000; ++i) many.push_back({i * 10.0, 1.0 * i});
    ASSERT_TRUE(s.Restore(many));
    EXPECT_EQ(s.points().size(), 16u);
    EXPECT_EQ(s.back().t, 49990.0);
    // A play time that goes back (a new game) starts the series over.
    s.Add(5, 1);
    EXPECT_EQ(s.points().size(), 1u);
}

TEST(StatsHistoryFile, RoundTripsAndRefusesDamage) {
    StatsHistory h(50);
    for (int i = 0; i < 80; ++i) h.money.Add(i * 10.0, i * 1e18);
    h.totals[static_cast<size_t>(IncomeSource::Rent)] = 1234.5;
    h.lineOpened[0] = 0.01;
    h.lineOpened[7] = -1;
    h.NoteAway({100, 7200, 5e9});
    h.rentBase = 42;
    const StatsHistory back = StatsHistory::FromJson(h.ToJson(), 50);
    EXPECT_EQ(back.money.points(), h.money.points());
    EXPECT_EQ(back.totals, h.totals);
    EXPECT_EQ(back.lineOpened, h.lineOpened);
    ASSERT_EQ(back.aways.size(), 1u);
    EXPECT_EQ(back.aways[0].seconds, 7200);
    EXPECT_EQ(back.rentBase, 42);

    // An older save loaded: what came after its play time goes.
    StatsHistory older = back;
    older.sources[static_cast<size_t>(IncomeSource::Rent)].Add(100, 1000);
    older.sources[static_cast<size_t>(IncomeSource::Rent)].Add(500, 1234.5);
    older.lineOpened[3] = 0.5;
    older.Rewind(300);
    EXPECT_EQ(older.money.back().t, 300);
    EXPECT_EQ(older.totals[static_cast<size_t>(IncomeSource::Rent)], 1000);
    EXPECT_EQ(older.lineOpened.count(3), 0u);
    EXPECT_EQ(older.lineOpened.count(0), 1u);
    EXPECT_EQ(older.aways.size(), 1u);

    const char* damaged[] = {
        "",
        "{\"version\": 1, \"money\": [[0, 1], [0, 2]]}",
        "{\"version\": 1, \"money\": [[0, \"lots\"]]}",
        "{\"version\": 2}",
        "{\"version\": 1, \"lines\": {\"26\": 1.0}}",
        "{\"version\": 1, \"lines\": {\"3x\": 1.0}}",
        "{\"version\": 1, \"totals\": {\"touch\": -5}}",
        "[1, 2, 3]",
        "{\"version\": 1, \"money\": [[0, 1]",
    };
    for (const char* text : damaged) EXPECT_THROW(StatsHistory::FromJson(text, 50), std::runtime_error) << text;
}

// The file is written without building a JSON document; it must stay the text the JSON library
// writes for the same document (older builds read it, and so do the players' tools).
TEST(StatsHistoryFile, TextIsWhatTheJsonLibraryWrites) {
    StatsHistory h(50);
    const double values[] = {0, -0.0, 0.1, 1e-5, 1e-4, 12.5, 1e15, 1e16, 1e300, -3.25e-7, 123456789012345678.0};
    for (size_t i = 0; i < std::size(values); ++i) {
        h.money.Add(static_cast<double>(i) * 10.0, values[i]);
        h.sources[static_cast<size_t>(IncomeSource::Bank)].Add(static_cast<double>(i), values[i]);
    }
    h.totals[static_cast<size_t>(IncomeSource::Touch)] = 7;
    h.totals[static_cast<size_t>(IncomeSource::Cards)] = std::numeric_limits<double>::infinity();
    for (int line : {2, 10, 0, 25}) h.lineOpened[line] = line * 0.5;
    h.lineOpened[7] = -1;
    h.NoteAway({100, 7200, 5e9});
    h.NoteAway({3600.5, 1, 0});

    using nlohmann::json;
    auto points = [](const StatsSeries& s) {
        json a = json::array();
        for (const auto& p : s.points()) a.push_back({p.t, p.v});
        return a;
    };
    const char* keys[kIncomeSources] = {"touch", "connections", "rent", "bank", "cards"};
    auto library = [&points, &keys](const StatsHistory& x) {
        json j;
        j["version"] = StatsHistory::kVersion;
        j["money"] = points(x.money);
        j["income"] = points(x.income);
        j["passengers"] = points(x.passengers);
        json src = json::object(), tot = json::object();
        for (size_t i = 0; i < static_cast<size_t>(kIncomeSources); ++i) {
            src[keys[i]] = points(x.sources[i]);
            tot[keys[i]] = x.totals[i];
        }
        j["sources"] = src;
        j["totals"] = tot;
        json lines = json::object();
        for (const auto& [line, hours] : x.lineOpened) lines[std::to_string(line)] = hours;
        j["lines"] = lines;
        json aw = json::array();
        for (const auto& a : x.aways) aw.push_back({a.t, a.seconds, a.income});
        j["aways"] = aw;
        j["rentBase"] = x.rentBase;
        return j.dump() + "\n";
    };
    EXPECT_EQ(h.ToJson(), library(h));
    EXPECT_EQ(StatsHistory(50).ToJson(), library(StatsHistory(50)));
    // Written again after the series moved on: points dropped by the thinning, a last point
    // given a new value, a zero turned to minus zero, a series started over.
    for (int i = 0; i < 70; ++i) h.money.Add(200.0 + i, i * 0.3);
    h.money.Add(269, -1);
    h.sources[static_cast<size_t>(IncomeSource::Bank)].Add(0, 0);
    h.sources[static_cast<size_t>(IncomeSource::Bank)].Add(1, -0.0);
    h.passengers.Add(5, 5);
    EXPECT_EQ(h.ToJson(), library(h));
    EXPECT_EQ(h.ToJson(), library(h));
}

TEST(StatsSettingsFile, ShippedValuesAreValid) {
    std::vector<std::string> errors;
    const StatsSettings s = StatsSettings::Load(Game::DefaultResourceDir() + "/stats.json", &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.samplePeriodSeconds, 10);
    EXPECT_EQ(s.pointsPerSeries, 400);
    EXPECT_EQ(s.writePeriodSeconds, 600);
}

TEST(StatsPanelTexts, AxisAndDurations) {
    EXPECT_EQ(StatsPanel::NiceCeil(0), 1);
    EXPECT_EQ(StatsPanel::NiceCeil(7), 10);
    EXPECT_EQ(StatsPanel::NiceCeil(2100), 2500);
    EXPECT_EQ(StatsPanel::NiceCeil(2e11), 2e11);
    EXPECT_EQ(StatsPanel::AxisAmount(0), "0");
    EXPECT_EQ(StatsPanel::AxisAmount(2500), "2500");
    EXPECT_EQ(StatsPanel::AxisAmount(2.5e11), "2500억");
    EXPECT_EQ(StatsPanel::Duration(42), "42초");
    EXPECT_EQ(StatsPanel::Duration(3600 * 5 + 600), "5시간 10분");
    EXPECT_EQ(StatsPanel::Duration(86400 * 3 + 3600), "3일 1시간");
}

// The chart's shapes stay inside its box whatever the points say.
TEST(ChartGeometry, StaysInsideItsBox) {
    engine::Chart c;
    engine::Chart::Series s;
    s.points = {{0, 0}, {0.5f, 1.4f}, {1, -0.2f}};
    s.line = {0, 0, 1, 1};
    s.fill = {0, 0, 1, 0.2f};
    c.Set({s}, {0.5f});
    const auto tris = c.Geometry(200, 100, 1);
    ASSERT_FALSE(tris.empty());
    for (const auto& t : tris)
        for (const auto& p : {t.a, t.b, t.c}) {
            EXPECT_GE(p.x, -3);
            EXPECT_LE(p.x, 203);
            EXPECT_GE(p.y, -3);
            EXPECT_LE(p.y, 103);
        }
    EXPECT_TRUE(c.Geometry(0, 100, 1).empty());
}

class StatsGame : public GameFixture {
protected:
    std::string HistoryPath() const { return dataDir + "/history.json"; }
    StatsManager* Stats() { return StatsManager::instance; }
    bool Logged(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

// Written with the saves beside the pair, and read again by the next process.
TEST_F(StatsGame, HistorySurvivesARelaunch) {
    ASSERT_TRUE(Stats());
    Stats()->writePeriodSeconds = 0;  // every save writes it: the relaunch below is a kill
    for (int i = 0; i < 30; ++i) Call("TouchEarning.TouchIncome()");
    Wait(65);
    ASSERT_TRUE(Stats());
    ASSERT_TRUE(fs::exists(HistoryPath())) << "the auto-save writes the history";
    const auto points = Stats()->history().money.points();
    const double touch = Stats()->history().totals[static_cast<size_t>(IncomeSource::Touch)];
    EXPECT_GT(touch, 0);
    EXPECT_GE(points.size(), 6u);
    Call("DataManager.SaveAll()");
    game.Relaunch(3600);
    ASSERT_TRUE(Stats());
    const auto& h = Stats()->history();
    ASSERT_GE(h.money.points().size(), points.size());
    EXPECT_EQ(std::vector<StatsSeries::Point>(h.money.points().begin(),
                                              h.money.points().begin() + static_cast<long>(points.size())),
              points);
    EXPECT_EQ(h.totals[static_cast<size_t>(IncomeSource::Touch)], touch);
    EXPECT_TRUE(h.lineOpened.count(0)) << "line 1 is open from the first start";

    // Between the once-a-minute writes, a clean end writes what the last minute added.
    Stats()->writePeriodSeconds = 3600;
    Call("DataManager.SaveAll()");
    for (int i = 0; i < 5; ++i) Call("TouchEarning.TouchIncome()");
    const double more = Stats()->history().totals[static_cast<size_t>(IncomeSource::Touch)];
    EXPECT_GT(more, touch);
    game.Shutdown();
    Boot();
    EXPECT_EQ(Stats()->history().totals[static_cast<size_t>(IncomeSource::Touch)], more);
}

// A damaged file is kept aside and the game goes on with an empty history; the save pair is
// not touched. A missing one starts empty too.
TEST_F(StatsGame, DamagedOrMissingHistoryStartsEmptyAndLosesNothing) {
    for (int i = 0; i < 20; ++i) Call("TouchEarning.TouchIncome()");
    Wait(25);
    Call("DataManager.SaveAll()");
    const LargeVariable money = MyAsset::instance->Money();
    const std::string general = ReadText(dataDir + "/generalData.dat");
    ASSERT_FALSE(general.empty());
    game.Shutdown();
    { std::ofstream(HistoryPath(), std::ios::trunc) << "{\"version\": 1, \"money\": [[5, 1], [3, 2]]}"; }
    traces.clear();
    Boot();
    ASSERT_TRUE(Stats());
    EXPECT_TRUE(Logged("history: damaged")) << "a log line says so";
    EXPECT_EQ(Stats()->history().money.points().size(), 1u) << "only this start's sample";
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(dataDir))
        keptAside = keptAside || e.path().filename().string().rfind("history.json.unreadable-", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(ReadText(dataDir + "/generalData.dat"), general) << "the save is as it was";
    EXPECT_EQ(MyAsset::instance->Money().Compare(money), 0);
    EXPECT_GT(money.lowUnit, 0u);
    Call("DataManager.SaveAll()");
    EXPECT_NO_THROW(StatsHistory::FromJson(ReadText(HistoryPath()), 400)) << "the next save writes a whole file";

    game.Shutdown();
    fs::remove(HistoryPath());
    traces.clear();
    Boot();
    EXPECT_TRUE(Logged("starting an empty history"));

    // One that cannot be read now (here a link) is neither kept aside nor written over.
    game.Shutdown();
    fs::remove(HistoryPath());
    const std::string elsewhere = dataDir + "/elsewhere.json";
    std::ofstream(elsewhere) << "kept";
    fs::create_symlink(elsewhere, HistoryPath());
    Boot();
    Wait(25);
    Call("DataManager.SaveAll()");
    EXPECT_TRUE(fs::is_symlink(HistoryPath()));
    EXPECT_EQ(ReadText(elsewhere), "kept");
}

// A long headless run (three times the samples a series holds) keeps the file small.
TEST_F(StatsGame, ALongRunKeepsEverySeriesWithinItsCap) {
    Wait(3 * 3600.0);
    const auto& h = Stats()->history();
    EXPECT_LE(h.money.points().size(), Stats()->pointsPerSeries);
    EXPECT_LE(h.income.points().size(), Stats()->pointsPerSeries);
    for (const auto& s : h.sources) EXPECT_LE(s.points().size(), Stats()->pointsPerSeries);
    EXPECT_LT(fs::file_size(HistoryPath()), size_t{256} << 10);
}

// The panel opens from the right menu, draws a chart and closes.
TEST_F(StatsGame, PanelOpensFromTheMenuAndDrawsItsChart) {
    Wait(45);
    Call("StatsPanel.Open()");
    engine::GameObject* panel = engine::Engine::Get().root().Find("Canvas/Panels/Stats");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->activeSelf());
    auto* chart = panel->Find("Window/ChartCard/Chart")->GetComponent<engine::Chart>();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->series.size(), 1u);
    EXPECT_GE(chart->series[0].points.size(), 4u);
    Call("StatsPanel.SetMetric(2)");
    Call("StatsPanel.SetRange(2)");
    auto* ui = Manager<StatsPanel>("StatsPanel");
    ASSERT_TRUE(ui && ui->xLabels.size() == 3u);
    EXPECT_FALSE(ui->xLabels[2]->text.empty());
    Call("StatsPanel.Close()");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(engine::Engine::Get().root().Find("Canvas/Menus/AssetMenu/Window/List/Content/MenuStats"));
}
