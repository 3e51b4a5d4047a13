#include "scene/Game.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/ClassStatics.h"
#include "platform/EventSystem.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "scene/ComponentFactory.h"
#include "scene/LayoutLoader.h"
#include "scene/SceneModules.h"
#include "state/SaveFiles.h"
#include "stats/StatsManager.h"

using namespace engine;

std::string Game::DefaultResourceDir() {
    // Beside the executable: share/metro of an installed prefix (bin/metro), or the build
    // folder's link to the checkout's data (build/metro, build/data).
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "data";
    const std::filesystem::path dir = exe.parent_path();
    for (const auto& candidate : {dir / ".." / "share" / "metro", dir / "data"})
        if (std::filesystem::is_directory(candidate / "layouts", ec)) return candidate.lexically_normal().string();
    return (dir / "data").string();
}

void Game::Boot(const Options& options) {
    // One copy of the game per data folder: two would save over each other's progress.
    if (!options.dataDir.empty() && (!lock_ || lock_->folder() != options.dataDir)) {
        lock_.reset();
        FileSystem::CreateDirectories(options.dataDir);
        std::string error;
        bool busy = false;
        lock_ = FolderLock::Take(options.dataDir, &error, &busy);
        if (!lock_)
            throw std::runtime_error((busy ? "이 데이터 폴더는 이미 실행 중인 다른 게임이 쓰고 있습니다 ("
                                           : "이 데이터 폴더를 열 수 없습니다 (") +
                                     error + ")");
    }
    options_ = options;
    booted_ = true;
    Engine::Get().Init(options.clock, options.backend, options.dataDir, options.resourceDir, options.seed,
                       options.localStartTicks);
    Rebuild();
}

namespace {
// Handlers the hosts call by name: the headless runner's touch and save, the simulator.
constexpr const char* kHostHandlers[] = {"DataManager.SaveAll", "TouchEarning.TouchIncome"};

void CollectBehaviours(GameObject& o, std::vector<Behaviour*>& out) {
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    for (auto& ch : o.children()) CollectBehaviours(*ch, out);
}
}  // namespace

void Game::TearDown() {
    Engine::Get().DestroyScene();
    Registry::Get().Clear();
    ComponentFactory::Get().Clear();
    EventSystem::Get().Reset();
}

void Game::Shutdown() {
    if (!booted_) return;
    booted_ = false;
    // The history is written at most once a minute with the saves: at a clean end, once more.
    if (StatsManager::instance) StatsManager::instance->SaveHistory(true);
    TearDown();
    if (!options_.dataDir.empty()) {
        SaveFiles(options_.dataDir).DropSpares();
        StatsManager::DropSpare(options_.dataDir);
    }
}

void Game::Relaunch(double awaySeconds) {
    TearDown();
    Engine::Get().Relaunch(awaySeconds);
    ClassStatics::ResetAll();
    booted_ = true;
    Rebuild();
}

void Game::Rebuild() {
    auto& eng = Engine::Get();
    TearDown();
    eng.reloadRequested = false;
    auto& reg = Registry::Get();

    SceneContext ctx;
    ctx.registry = &reg;
    ctx.managersRoot = eng.root().AddChild("Managers");
    ctx.canvas = eng.root().AddChild("Canvas");
    ctx.canvas->rect.anchorMin = {0, 0};
    ctx.canvas->rect.anchorMax = {0, 0};
    ctx.canvas->rect.pivot = {0, 0};
    ctx.canvas->rect.sizeDelta = {1280, 720};

    // 1. Every module creates its managers and publishes them.
    for (auto& m : AllSceneModules()) m.create(ctx);
    for (auto& link : ctx.links) link();

    // 2. The layouts are built and bound to the managers' scene references.
    LayoutLoader loader(reg);
    loader.LoadAll(options_.resourceDir, ctx.canvas);
    layoutErrors_ = loader.errors();

    // Checked once, here: a miswired scene does not start.
    for (auto& p : ctx.problems) layoutErrors_.push_back("wiring: " + p);
    for (auto& key : reg.Unbound()) layoutErrors_.push_back("wiring: no layout binds " + key);
    for (const char* h : kHostHandlers)
        if (!reg.HasHandler(h)) layoutErrors_.push_back(std::string("wiring: handler ") + h + " is not registered");
    if (!layoutErrors_.empty()) {
        std::string all;
        for (auto& e : layoutErrors_) {
            Debug::Log("layout: " + e);
            all += "\n" + e;
        }
        throw StartError("the scene is miswired or a layout is broken:" + all);
    }

    // 3. Creation step: managers in module order (the start-up manager is first and the only
    //    one that touches the game state), then the behaviours the layouts placed.
    std::vector<Behaviour*> all = ctx.startOrder;
    std::vector<Behaviour*> placed;
    CollectBehaviours(*ctx.canvas, placed);
    all.insert(all.end(), placed.begin(), placed.end());
    for (auto* b : all) {
        b->awoken = true;
        b->Awake();
        if (b->isActiveAndEnabled()) b->OnEnable();
    }
    // 4. Start step, in the same fixed order.
    for (auto* b : all) {
        if (b->started) continue;
        b->started = true;
        b->Start();
    }
}

bool Game::HandleRequests() {
    auto& eng = Engine::Get();
    if (eng.quitRequested) return false;
    if (eng.reloadRequested) Rebuild();
    return true;
}
