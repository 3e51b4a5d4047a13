#include "scene/Game.h"

#include <functional>

#include "platform/ClassStatics.h"
#include "platform/EventSystem.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "scene/ComponentFactory.h"
#include "scene/LayoutLoader.h"
#include "scene/SceneModules.h"

using namespace engine;

std::string Game::DefaultResourceDir() { return METRO_SOURCE_DATA_DIR; }

void Game::Boot(const Options& options) {
    options_ = options;
    booted_ = true;
    Engine::Get().Init(options.clock, options.backend, options.dataDir, options.resourceDir, options.seed,
                       options.localStartTicks);
    Rebuild();
}

namespace {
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
    TearDown();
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
    for (auto& e : layoutErrors_) Debug::Log("layout: " + e);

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
