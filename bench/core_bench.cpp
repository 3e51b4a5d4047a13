// Speed of the core loop: one touch with everything it refreshes, one pass of the time income,
// the amount texts, and the whole game left running headless for a day of game time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "economy/LevelManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyManager.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "scene/Game.h"

namespace {

// Plays nothing and remembers nothing, so millions of touch sounds cost no memory.
class SilentBackend : public engine::Backend {
public:
    std::string PlatformName() const override { return "Bench"; }
    void PlaySound(engine::AudioSource&, const std::string&, bool) override {}
    void StopSound(engine::AudioSource&) override {}
    void OpenURL(const std::string&) override {}
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 720; }
    void SetResolution(int, int, bool) override {}
    void SetNeverSleep(bool) override {}
    void SetTargetFrameRate(int) override {}
};

SilentBackend backend;

// A fresh game in its own data folder, on the virtual clock. The folder lies in memory where the
// machine has one: a day of auto-saves is 8640 saves, and the disk's flushes would be timed
// instead of the game. `onDisk` puts it on the disk to time exactly those.
void BootGame(Game& game, bool onDisk = false) {
    std::filesystem::path base = !onDisk && std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::path("/var/tmp");
    auto dir = base / "metro-core-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Engine::Get().trace = nullptr;
    Game::Options opt;
    opt.backend = &backend;
    opt.dataDir = dir.string();
    opt.resourceDir = Game::DefaultResourceDir();
    opt.seed = 7;
    opt.localStartTicks = engine::TicksFromCivil(2026, 1, 1, 12, 0, 0);
    game.Boot(opt);
}

template <class T>
T* Find(const char* name) {
    auto* obj = engine::Engine::Get().root().Find(std::string("Managers/") + name);
    return obj ? obj->GetComponent<T>() : nullptr;
}

// A mid-game player: many passengers, a big income, reputation at work.
void MidGame() {
    MyAssetData& d = *MyAsset::instance->myAssetData;
    d.passengersLow = 123'456'789'012ULL;
    d.passengersLimitLow = 999'999'999'999ULL;
    d.moneyLow = 4'567'890'123'456'789ULL;
    d.moneyHigh = 12;
    MyAsset::instance->SetTimeEarning(98'765'432'109'876ULL, 3);
    TouchEarning::passengerRandomFactor = 117;
    TouchMoneyManager::touchMoneyLow = 180'000'000'123ULL;
    TouchMoneyManager::touchMoneyHigh = 0;
}

void BM_TouchIncome(benchmark::State& state) {
    Game game;
    BootGame(game);
    MidGame();
    auto* touch = Find<TouchEarning>("TouchEarning");
    // The bar moves frame by frame, not in the touch; without a bar its queue does not pile up.
    Find<LevelManager>("LevelManager")->levelExpSlider = nullptr;
    for (auto _ : state) {
        touch->TouchIncome();
        benchmark::DoNotOptimize(MyAsset::instance->myAssetData->moneyLow);
    }
    engine::Engine::Get().DestroyScene();
}
BENCHMARK(BM_TouchIncome);

void BM_TimeIncomePass(benchmark::State& state) {
    Game game;
    BootGame(game);
    MidGame();
    auto* time = Find<TimeMoneyManager>("TimeMoneyManager");
    Find<LevelManager>("LevelManager")->levelData->level = 37;
    for (auto _ : state) {
        time->PayTimeMoney();
        benchmark::DoNotOptimize(MyAsset::instance->myAssetData->moneyHigh);
    }
    engine::Engine::Get().DestroyScene();
}
BENCHMARK(BM_TimeIncomePass);

// Both forms of the amount text over amounts of every size, normalised or not.
void BM_ArrangeUnitMixed(benchmark::State& state) {
    std::mt19937_64 rng(99);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> amounts;
    for (int i = 0; i < 1024; ++i) {
        std::uint64_t low = rng() >> (rng() % 64);
        std::uint64_t high = i % 3 == 0 ? 0 : rng() >> (rng() % 64);
        amounts.emplace_back(low, high);
    }
    std::string low, high;
    std::size_t i = 0;
    for (auto _ : state) {
        auto [l, h] = amounts[i];
        PlayManager::ArrangeUnit(l, h, low, high, (i & 1) != 0);
        benchmark::DoNotOptimize(low.data());
        benchmark::DoNotOptimize(high.data());
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_ArrangeUnitMixed);

// A whole day of game time with every loop of the scene running; the rate is game seconds
// per wall second. With range 0 the auto-save is stopped, to tell the game's own time from
// the 8640 saves' file work; 1 saves into a folder in memory, 2 into one on the disk.
void BM_HeadlessDay(benchmark::State& state) {
    constexpr double kDay = 24 * 60 * 60;
    const bool saves = state.range(0) != 0;
    const bool onDisk = state.range(0) == 2;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        BootGame(game, onDisk);
        MidGame();
        if (!saves)
            if (auto* autoSave = engine::Engine::Get().root().Find("Managers/AutoSaveManager"))
                for (auto& c : autoSave->components())
                    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->StopAllCoroutines();
        state.ResumeTiming();
        engine::Engine::Get().Advance(kDay);
        game.HandleRequests();
        state.PauseTiming();
        engine::Engine::Get().DestroyScene();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(std::filesystem::path(engine::Engine::Get().dataDir()));
    state.counters["game_s_per_s"] =
        benchmark::Counter(kDay * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessDay)
    ->ArgName("saves")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
