// Frame cost of drawing the main screen and the heaviest panels, offscreen with SDL's software
// renderer at 1280 x 720: 600 frames each, median against the 16.7 ms budget of 60 fps. The
// time is the drawing thread's own CPU time (the renderer draws on it), so a busy machine does
// not inflate it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NullBackend.h"
#include "platform/Registry.h"
#include "platform/sdl/SceneRenderer.h"
#include "scene/Game.h"

namespace {

// Time this thread spent, so other work on a busy machine does not count as drawing.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct View {
    const char* name;
    std::vector<std::string> calls;  // handlers run before drawing
    std::vector<std::string> shows;  // objects shown (paths under Canvas)
    // After the timing: handlers run one by one, each followed by a second of play, and the
    // picture checked against direct drawing (opening, zooming and closing redraw a lot).
    std::vector<std::string> then;
    const char* drag = nullptr;  // an object moved a little every frame, as a finger drags it
};

void RenderFrames(benchmark::State& state, const View& view) {
    // SDL's software renderer into a surface: the worst case (a machine without a graphics
    // card) and no display needed. METRO_BENCH_RENDERER=accelerated takes the machine's own
    // renderer through an offscreen window instead.
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlr = nullptr;
    SDL_Surface* target = nullptr;
    const char* want = SDL_getenv("METRO_BENCH_RENDERER");
    if (want && std::string(want) == "accelerated") {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
            if (window) sdlr = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (!sdlr) {
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlr = SDL_CreateSoftwareRenderer(target);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlr, &info);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();

    engine::NullBackend backend;
    auto dir = std::filesystem::temp_directory_path() / "metro-render-bench";
    std::filesystem::remove_all(dir);
    Game game;
    Game::Options opt;
    opt.backend = &backend;
    opt.dataDir = dir.string();
    opt.resourceDir = Game::DefaultResourceDir();
    game.Boot(opt);
    auto& eng = engine::Engine::Get();
    eng.trace = nullptr;
    for (auto& c : view.calls) engine::Registry::Get().Invoke(c);
    for (auto& p : view.shows)
        if (auto* o = eng.root().Find("Canvas/" + p)) o->SetActive(true);

    auto renderer = std::make_unique<sdlfront::SceneRenderer>(sdlr, opt.resourceDir);
    renderer->SetOutputSize(1280, 720);
    // Warm the picture and text caches, as the first second of play does.
    for (int i = 0; i < 60; ++i) {
        eng.RunFrame(eng.frameStep);
        renderer->Draw();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        engine::GameObject* dragged = view.drag ? eng.root().Find(std::string("Canvas/") + view.drag) : nullptr;
        for (int i = 0; i < 600; ++i) {
            if (dragged) dragged->rect.anchoredPosition.x += (i / 60) % 2 ? -2.0f : 2.0f;
            eng.RunFrame(eng.frameStep);  // clips and routines move the scene as in play
            double t0 = ThreadSeconds();
            renderer->Draw();
            SDL_RenderFlush(sdlr);
            // The frame is only done when its pixels are: wait for the renderer as a present would.
            Uint32 px;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdlr, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
            ms.push_back((ThreadSeconds() - t0) * 1000.0);
        }
    }
    // The kept layer must not change the picture: the same frame drawn with it and without.
    auto grab = [&](std::vector<Uint32>& px) {
        px.assign(1280 * 720, 0);
        renderer->Draw();
        SDL_RenderFlush(sdlr);
        SDL_RenderReadPixels(sdlr, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 1280 * 4);
    };
    auto check = [&](const char* what) {
        std::vector<Uint32> kept, direct;
        grab(kept);
        state.counters[std::string("kept_items_") + what] = static_cast<double>(renderer->keptItems());
        renderer->SetKeepLayer(false);
        grab(direct);
        renderer->SetKeepLayer(true);
        long differ = 0;
        for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != direct[i];
        state.counters[std::string("layer_px_differ_") + what] = static_cast<double>(differ);
        if (differ > 0) state.SkipWithError("the kept layer draws other pixels than direct drawing");
    };
    check("moving");  // as the scene was last moved: part of it may be kept
    for (int i = 0; i < 8; ++i) renderer->Draw();
    check("still");  // nothing moved for a while: the whole scene is kept

    // Frames where every item is drawn (while a panel opens, say, most of the screen changes).
    renderer->SetKeepLayer(false);
    std::vector<double> direct;
    for (int i = 0; i < 120; ++i) {
        eng.RunFrame(eng.frameStep);
        double t0 = ThreadSeconds();
        renderer->Draw();
        SDL_RenderFlush(sdlr);
        Uint32 px;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdlr, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        direct.push_back((ThreadSeconds() - t0) * 1000.0);
    }
    // METRO_BENCH_SHOTS=DIR keeps each view's all-drawn frame as DIR/NAME.bmp, to compare the
    // pictures of two builds pixel for pixel.
    if (const char* shots = SDL_getenv("METRO_BENCH_SHOTS")) {
        std::vector<Uint32> px;
        grab(px);
        std::string file = std::string(shots) + "/" + view.name + ".bmp";
        std::replace(file.begin() + static_cast<long>(std::string(shots).size()) + 1, file.end(), ' ', '-');
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 1280, 720, 32, 1280 * 4, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SaveBMP(s, file.c_str());
            SDL_FreeSurface(s);
        }
    }
    renderer->SetKeepLayer(true);
    std::sort(direct.begin(), direct.end());
    double directMedian = direct[direct.size() / 2];
    state.counters["all_drawn_median_ms"] = directMedian;

    for (size_t i = 0; i < view.then.size(); ++i) {
        engine::Registry::Get().Invoke(view.then[i]);
        for (int f = 0; f < 60; ++f) {
            eng.RunFrame(eng.frameStep);
            renderer->Draw();
            // Half way through the clips as well as after them.
            if (f == 8) check(("then" + std::to_string(i) + "_during").c_str());
        }
        check(("then" + std::to_string(i)).c_str());
    }

    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["budget_pct"] = median / (1000.0 / 60.0) * 100.0;
    std::printf(
        "render %-14s (%s) median %.3f ms per frame, %.1f %% of the 16.7 ms budget (p90 %.3f ms; "
        "all drawn %.3f ms, %.1f %%)\n",
        view.name, info.name ? info.name : "?", median, median / (1000.0 / 60.0) * 100.0, ms[ms.size() * 9 / 10],
        directMedian, directMedian / (1000.0 / 60.0) * 100.0);

    renderer.reset();
    eng.DestroyScene();
    engine::Registry::Get().Clear();
    SDL_DestroyRenderer(sdlr);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    std::filesystem::remove_all(dir);
}

const View kMain{"main screen", {}, {}, {"MenuActiver.OpenMenu(3)", "MenuActiver.CloseMenu(3)"}};
// The same screen with money for everything: every build-menu mark shows.
const View kMainMarks{
    "main + marks", {"AssetMoneyCalculator.ArithmeticOperation(0,1000,true)", "MenuBadges.Refresh()"}, {}, {}};
const View kStationList{"station list", {"MenuActiver.OpenMenu(3)", "MenuActiver.OpenBuyStationMenu(0)"}, {}, {}};
const View kMap{
    "network map", {}, {"Popups/NetworkMap"}, {"MapController.WheelZoom(1)", "MapController.WheelZoom(-2)"}};
const View kMapDrag{"map dragged", {}, {"Popups/NetworkMap"}, {}, "Popups/NetworkMap/Window/MapView/Content/Map"};
const View kBoard{"status board", {"StatusBoardManager.SetStatusBoard()"}, {}, {"StatusBoardManager.SetStatusBoard()"}};

void BM_RenderMainScreen(benchmark::State& s) { RenderFrames(s, kMain); }
void BM_RenderMainScreenMarks(benchmark::State& s) { RenderFrames(s, kMainMarks); }
void BM_RenderStationList(benchmark::State& s) { RenderFrames(s, kStationList); }
void BM_RenderNetworkMap(benchmark::State& s) { RenderFrames(s, kMap); }
void BM_RenderStatusBoard(benchmark::State& s) { RenderFrames(s, kBoard); }
void BM_RenderNetworkMapDragged(benchmark::State& s) { RenderFrames(s, kMapDrag); }

}  // namespace

BENCHMARK(BM_RenderMainScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMainScreenMarks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStationList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderNetworkMap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStatusBoard)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderNetworkMapDragged)->Iterations(1)->Unit(benchmark::kMillisecond);
