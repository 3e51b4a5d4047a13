// Start-up, load and save against the engine: what a first start, old or damaged files and
// failing saves do to the game, and the auto-save loop.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "migrations/GetData.h"
#include "network/LineCollection.h"
#include "network/LineDataManager.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "platform/NullBackend.h"
#include "platform/Text.h"
#include "state/AutoSaveManager.h"
#include "state/DataManager.h"
#include "state/SaveFiles.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"
#include "ui/MessageManager.h"

namespace {

namespace fs = std::filesystem;

// Line records as a new game's scene gives them: line 1 with 97 slots and 8 sections.
std::shared_ptr<LineData> SceneRecord(int line) {
    auto l = std::make_shared<LineData>();
    const size_t slots = line == 0 ? 97 : 20 + static_cast<size_t>(line), sections = line == 0 ? 8 : 4;
    l->hasStation = MakeArray<bool>(slots);
    l->connected = MakeArray<bool>(sections);
    l->hasAllStations = MakeArray<bool>(sections);
    l->installed = MakeArray<bool>(sections);
    l->sectionExpanded = MakeArray<bool>(sections);
    return l;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("Startup"); }
    void TearDown() override {
        engine::Engine::Get().DestroyScene();
        engine::Engine::Get().trace = nullptr;
    }

    // The state managers with a line list of 26 scene records and a toast, on a fresh engine.
    void Build(engine::ClockMode clock = engine::ClockMode::Virtual) {
        auto& e = engine::Engine::Get();
        e.Init(clock, &backend, dir, METRO_SOURCE_DATA_DIR, 1, startTicks);
        traces.clear();
        e.trace = [this](std::string_view kind, std::string_view text) {
            traces.push_back(std::string(kind) + ": " + std::string(text));
        };
        auto& root = e.root();
        lineManager = root.AddChild("LineManager")->AddComponent<LineManager>();
        for (int i = 0; i < 26; ++i) {
            auto* lc = root.AddChild("LineCollection")->AddComponent<LineCollection>();
            lc->line = static_cast<Line>(i);
            lc->lineData = SceneRecord(i);
            lineManager->lineCollections.push_back(lc);
        }
        auto* toast = root.AddChild("Message");
        messages = root.AddChild("MessageManager")->AddComponent<MessageManager>();
        messages->_Message = toast;
        messages->Normal_Message = toast->AddComponent<engine::Text>();
        data = root.AddChild("DataManager")->AddComponent<DataManager>();
        lines = root.AddChild("LineDataManager")->AddComponent<LineDataManager>();
        lines->lineManager = lineManager;
        lines->messageManager = messages;
        data->lineDataManager = lines;
        getData = root.AddChild("GetData")->AddComponent<GetData>();
        getData->dataManager = data;
    }
    void Start() { getData->Awake(); }
    const LineData& LineAt(int i) const { return *lineManager->lineCollections[static_cast<size_t>(i)]->lineData; }
    SaveFiles Files() const { return SaveFiles(dir); }
    bool Traced(const std::string& line) const { return std::find(traces.begin(), traces.end(), line) != traces.end(); }
    bool TracedKind(const std::string& kind) const {
        return std::any_of(traces.begin(), traces.end(),
                           [&](const std::string& t) { return t.rfind(kind + ": ", 0) == 0; });
    }
    void ExpectLine1Defaults() const {
        const LineData& l = LineAt(0);
        for (int slot = 0; slot < 97; ++slot)
            EXPECT_EQ((*l.hasStation)[slot], slot == 24 || slot == 33 || slot == 75) << slot;
        EXPECT_EQ(l.limitTrain, 10);
        EXPECT_EQ(*l.sectionExpanded, (std::vector<bool>{false, true, true, false, true, false, false, false}));
    }

    std::string dir;
    int64_t startTicks = engine::TicksFromCivil(2026, 1, 1, 12, 0, 0);
    engine::NullBackend backend;
    std::vector<std::string> traces;
    LineManager* lineManager = nullptr;
    MessageManager* messages = nullptr;
    DataManager* data = nullptr;
    LineDataManager* lines = nullptr;
    GetData* getData = nullptr;
};

TEST_F(StartupTest, FirstStartIsANewGameWithLineOneDefaultsAndNoToast) {
    Build();
    Start();
    EXPECT_TRUE(Traced("log: Data file does not exist."));
    EXPECT_FALSE(TracedKind("toast"));
    EXPECT_EQ(DataManager::instance, data);
    EXPECT_EQ(data->Held<MyAssetData>()->numOfStations, 3);
    EXPECT_EQ(data->Held<LevelData>()->level, 1);
    ExpectLine1Defaults();
    EXPECT_EQ(LineAt(1).limitTrain, 0);

    // The defaults come back on every start, also over a save that lost them.
    ASSERT_TRUE(data->SaveAll());
    auto saved = Files().LoadLines().data;
    saved[0]->limitTrain = 0;
    (*saved[0]->hasStation)[24] = false;
    ASSERT_EQ(Files().SaveLines(saved), "");
    Build();
    Start();
    ExpectLine1Defaults();
    EXPECT_FALSE(TracedKind("toast"));
}

TEST_F(StartupTest, ALineFileOfFourRecordsFillsTheFourNewestLines) {
    std::vector<std::shared_ptr<LineData>> four;
    for (int i = 0; i < 4; ++i) {
        four.push_back(SceneRecord(30 + i));
        four.back()->numOfTrain = 100 + i;
    }
    ASSERT_EQ(Files().SaveLines(four), "");
    Build();
    Start();
    EXPECT_EQ(LineAt(14).numOfTrain, 100);
    EXPECT_EQ(LineAt(23).numOfTrain, 101);
    EXPECT_EQ(LineAt(24).numOfTrain, 102);
    EXPECT_EQ(LineAt(25).numOfTrain, 103);
    for (int i : {1, 13, 15, 22}) EXPECT_EQ(LineAt(i).numOfTrain, 0) << i;
    EXPECT_EQ(LineAt(14).hasStation->size(), 50u);
    ExpectLine1Defaults();
}

TEST_F(StartupTest, OlderGeneralFileWithoutLevelLoadsAtLevelOne) {
    fs::copy_file(std::string(METRO_TEST_DIR) + "/mono/fixtures/no-level.generalData.dat", Files().generalPath());
    Build();
    Start();
    EXPECT_EQ(data->Held<LevelData>()->level, 1);
    EXPECT_FALSE(TracedKind("log"));
}

TEST_F(StartupTest, LoadedRecordsGoToTheirHoldersWithoutCopies) {
    SampleState s = LateGameState();
    ASSERT_EQ(Files().SaveBoth(*s.general, s.lines), "");
    Build();
    std::shared_ptr<LevelData> heldByLevelManager;
    data->Hold(heldByLevelManager);
    Start();
    ASSERT_NE(heldByLevelManager, nullptr);
    EXPECT_EQ(heldByLevelManager->level, 99);
    EXPECT_EQ(LineAt(3).numOfTrain, 41);
    auto assembled = data->AssembleGeneralData();
    EXPECT_EQ(assembled->levelData, heldByLevelManager);
    EXPECT_EQ(lines->AssembleLineData()[3], lineManager->lineCollections[3]->lineData);
}

TEST_F(StartupTest, ASaveStampsItsLocalTime) {
    Build();
    Start();
    engine::Engine::Get().Advance(125.0);
    ASSERT_TRUE(data->SaveAll());
    const DateTime expected = DateTime::Local(startTicks + 125 * 10'000'000LL);
    EXPECT_EQ(data->Held<PlayData>()->recentConnectedTime, expected);
    EXPECT_EQ(Files().LoadGeneral().data->playData->recentConnectedTime, expected);
}

TEST_F(StartupTest, EmptyFilesLogOrToastAndStartWithWhatTheGameHas) {
    fs::create_directories(dir);
    WriteBytes(Files().generalPath(), "");
    WriteBytes(Files().linePath(), "");
    Build();
    Start();
    EXPECT_TRUE(Traced("log: Cannot load data file."));
    EXPECT_TRUE(Traced("toast: [ERROR] Cannot load data file."));
    EXPECT_EQ(messages->Normal_Message->text, "[ERROR] Cannot load data file.");
    engine::Engine::Get().Advance(5.1);
    EXPECT_EQ(messages->Normal_Message->text, "");
    ExpectLine1Defaults();
}

TEST_F(StartupTest, UnreadableFilesAreKeptAsideBeforeTheNewGameIsSaved) {
    WriteBytes(Files().generalPath(), "damaged general");
    WriteBytes(Files().linePath(), "damaged lines");
    Build();
    Start();
    EXPECT_TRUE(Traced("log: Data file does not exist."));
    EXPECT_FALSE(TracedKind("toast"));
    ExpectLine1Defaults();
    ASSERT_TRUE(data->SaveAll());
    std::vector<std::string> kept;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().find(".unreadable-") != std::string::npos) kept.push_back(ReadBytes(f.path()));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"damaged general", "damaged lines"}));
    EXPECT_EQ(Files().LoadGeneral().status, SaveFiles::Status::Loaded);
}

TEST_F(StartupTest, ALineFileLongerThanTheLineListFillsEveryLineAndStops) {
    std::vector<std::shared_ptr<LineData>> many;
    for (int i = 0; i < 30; ++i) {
        many.push_back(SceneRecord(i));
        many.back()->numOfBase = i + 1;
    }
    ASSERT_EQ(Files().SaveLines(many), "");
    Build();
    Start();
    EXPECT_EQ(LineAt(0).numOfBase, 1);
    EXPECT_EQ(LineAt(25).numOfBase, 26);
}

TEST_F(StartupTest, AutoSaveEveryTenSecondsSurvivesAFailedSave) {
    Build();
    Start();
    auto* autoSave = engine::Engine::Get().root().AddChild("AutoSave")->AddComponent<AutoSaveManager>();
    autoSave->Start();
    engine::Engine::Get().Advance(9.9);
    EXPECT_FALSE(fs::exists(Files().generalPath()));
    engine::Engine::Get().Advance(0.2);
    ASSERT_TRUE(fs::exists(Files().generalPath()));
    ASSERT_TRUE(fs::exists(Files().linePath()));
    const std::string general = ReadBytes(Files().generalPath()), lineFile = ReadBytes(Files().linePath());

    // The general file cannot be written: logged, both files stay as they were, the loop goes on.
    data->Held<LevelData>()->level = 5;
    lineManager->lineCollections[0]->lineData->numOfTrain = 9;
    traces.clear();
    {
        FileSizeLimit full(200);
        engine::Engine::Get().Advance(10.0);
    }
    EXPECT_FALSE(data->lastSaveError().empty());
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                            [](const std::string& t) { return t.rfind("log: save failed: ", 0) == 0; }));
    EXPECT_EQ(ReadBytes(Files().generalPath()), general);
    EXPECT_EQ(ReadBytes(Files().linePath()), lineFile);

    engine::Engine::Get().Advance(10.0);
    EXPECT_EQ(data->lastSaveError(), "");
    EXPECT_EQ(Files().LoadGeneral().data->levelData->level, 5);
    EXPECT_EQ(Files().LoadLines().data[0]->numOfTrain, 9);
}

// The players are in Seoul: a save's local time is Seoul's wall clock, as .NET's DateTime.Now
// gives it there, not universal time (that would shift offline revenue by nine hours).
TEST_F(StartupTest, RealClockSaveTimeIsTheLocalTimeMonoSees) {
    ASSERT_TRUE(MonoPeer::Build());
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Asia/Seoul", 1);
    ::tzset();
    Build(engine::ClockMode::Real);
    Start();
    ASSERT_TRUE(data->SaveData());
    const int64_t ours = Files().LoadGeneral().data->playData->recentConnectedTime.ticks;
    const int64_t mono = std::stoll(MonoPeer::Call("now", "Asia/Seoul"));
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(Files().LoadGeneral().data->playData->recentConnectedTime.kind, DateTime::Kind::Local);
    EXPECT_LT(std::llabs(mono - ours), 30 * 10'000'000LL) << "ours " << ours << ", Mono " << mono;
}

// Too many open files is not a damaged save: the start stops, and nothing is set aside or
// saved over it.
TEST_F(StartupTest, ASaveThatCannotBeOpenedNowStopsTheStartAndIsLeftAlone) {
    Build();
    Start();
    data->Held<LevelData>()->level = 42;
    ASSERT_TRUE(data->SaveAll());
    const std::string general = ReadBytes(Files().generalPath());
    Build();
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit none = old;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);  // no new descriptor opens
    ::setrlimit(RLIMIT_NOFILE, &none);
    std::string refusal;
    try {
        Start();
    } catch (const std::runtime_error& e) {
        ::setrlimit(RLIMIT_NOFILE, &old);  // the sanitizers' checks open files too
        refusal = e.what();
    }
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_NE(refusal.find("Too many open files"), std::string::npos) << refusal;
    EXPECT_FALSE(Traced("log: Data file does not exist."));
    EXPECT_EQ(ReadBytes(Files().generalPath()), general);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
}

}  // namespace
