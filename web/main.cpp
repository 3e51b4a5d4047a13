// The game as a web page: the desktop game's scene, renderer and sound in a browser canvas,
// one frame per browser frame. The page (web/page.js) mounts the data folder from the
// browser's storage before this starts, holds the one-tab lock, and flushes the folder back to
// storage when asked (after every save, and when the tab is hidden or closed).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/PairWriter.h"
#include "platform/RectLayout.h"
#include "platform/Registry.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlInput.h"
#include "scene/Game.h"
#include "state/DataManager.h"
#include "state/EntireData.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "state/SerializeData.h"

using namespace engine;

namespace {

constexpr const char* kDataDir = "/metro";  // mounted from IndexedDB by the page
constexpr const char* kResources = "/data";

// Everything the page's game is made of, in the order it is made; it dies in reverse.
struct Host {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlr = nullptr;
    std::unique_ptr<sdlfront::SdlAudio> audio;
    std::unique_ptr<sdlfront::SdlBackend> backend;
    std::unique_ptr<sdlfront::SceneRenderer> renderer;
    std::unique_ptr<sdlfront::SdlInput> input;
    Game game;
    double last = 0;
    int outW = 0, outH = 0;
    InputField* textTarget = nullptr;
    // Saves written to the folder and not yet in the browser's storage.
    bool flushWanted = false, flushing = false;
    std::string flushError;  // why the last flush failed; empty once one worked
    bool stopped = false;
};
Host* host = nullptr;

void FitOutput() {
    int w, h;
    SDL_GetRendererOutputSize(host->sdlr, &w, &h);
    if (w == host->outW && h == host->outH) return;
    host->outW = w;
    host->outH = h;
    host->renderer->SetOutputSize(w, h);
    SDL_Rect a = host->renderer->GameArea();
    host->backend->SetGameArea(a.w, a.h);
}

// The game's save banner shows while either the save or its flush to storage fails.
void ShowSaveState() {
    DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveWarning) return;
    const bool failing = !dm->lastSaveError().empty() || !host->flushError.empty();
    if (dm->saveWarning->activeSelf() != failing) dm->saveWarning->SetActive(failing);
}

void StartFlush() {
    if (host->flushing || !host->flushWanted) return;
    host->flushWanted = false;
    host->flushing = true;
    EM_ASM({ Module.metroFlush(); });
}

// The page's hidden text box follows the focused input field, so the browser's input method
// (Korean among others) types into it and the on-screen keyboard shows on phones.
void FollowTextFocus() {
    InputField* f = EventSystem::Get().focused();
    if (f == host->textTarget) return;
    host->textTarget = f;
    if (!f) {
        EM_ASM({ Module.metroTextFocus(false, 0, 0, 0, 0); });
        return;
    }
    SDL_Rect r = host->renderer->ToPixels(RectLayout::World(*f->gameObject));
    int ww, wh;
    SDL_GetWindowSize(host->window, &ww, &wh);
    const double k = host->outW > 0 ? static_cast<double>(ww) / host->outW : 1.0;  // output pixels to CSS pixels
    EM_ASM({ Module.metroTextFocus(true, $0, $1, $2, $3); }, r.x * k, r.y * k, r.w * k, r.h * k);
}

void Stop(const std::string& why) {
    // The exit panel's last save still goes to the browser's storage.
    host->flushWanted = true;
    host->flushing = false;
    StartFlush();
    host->stopped = true;
    emscripten_cancel_main_loop();
    EM_ASM({ Module.metroStopped(UTF8ToString($0)); }, why.c_str());
}

void Frame() {
    if (host->stopped) return;
    EventSystem::Get().BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) host->input->Handle(e);  // a page has no window to close
    FitOutput();
    const double now = emscripten_get_now() / 1000.0;
    double dt = now - host->last;
    host->last = now;
    if (dt > 0.25) dt = 0.25;  // a tab in the background counts as one slow frame
    if (dt < 0) dt = 0;
    Engine::Get().RunFrame(dt);
    SDL_RenderPresent(host->sdlr);
    try {
        if (!host->game.HandleRequests()) {
            Stop("게임을 종료했습니다.");
            return;
        }
    } catch (const std::exception& ex) {
        Stop(std::string("게임을 시작할 수 없습니다.\n") + ex.what());
        return;
    }
    FollowTextFocus();
    if (host->audio) host->audio->Update();
    ShowSaveState();
    StartFlush();
}

void SaveNow() {
    auto& reg = Registry::Get();
    if (!reg.HasHandler("DataManager.SaveAll")) return;
    const std::string err = reg.Invoke("DataManager.SaveAll()");
    if (!err.empty()) std::fprintf(stderr, "metro: saving: %s\n", err.c_str());
}

std::string& Reply() {
    static std::string reply;
    return reply;
}

}  // namespace

extern "C" {

// The storage's answer to the last flush: "" when it kept the folder, otherwise why not.
EMSCRIPTEN_KEEPALIVE const char* metro_flush_done(const char* error) {
    if (!host) return "";
    host->flushing = false;
    if (!error || !*error) {
        host->flushError.clear();
    } else {
        host->flushError = error;
        // The warning stays up; the next save (the auto-save's, within seconds) flushes again.
        std::fprintf(stderr, "metro: save not kept in the browser's storage: %s\n", host->flushError.c_str());
    }
    ShowSaveState();
    return "";
}

// The tab is being hidden or closed: what the last seconds earned is saved and flushed now.
EMSCRIPTEN_KEEPALIVE void metro_page_hidden() {
    if (!host || host->stopped) return;
    SaveNow();
    host->flushWanted = true;
    host->flushing = false;  // a flush still running is overtaken: this one carries everything
    StartFlush();
}

// The tab is back after `seconds` hidden. A hidden tab draws no frames, so the game stood still:
// after a while away it starts anew from the save its hiding made, as a player reopening it
// would, and the offline revenue pays for the time. Not when that save failed: the game then
// goes on with what it holds.
EMSCRIPTEN_KEEPALIVE void metro_page_shown(double seconds) {
    if (!host || host->stopped || seconds < 60) return;
    DataManager* dm = DataManager::instance;
    if (!dm || !dm->lastSaveError().empty()) return;
    host->textTarget = nullptr;
    EM_ASM({ Module.metroTextFocus(false, 0, 0, 0, 0); });
    try {
        host->game.Relaunch(0);
    } catch (const std::exception& ex) {
        Stop(std::string("게임을 시작할 수 없습니다.\n") + ex.what());
    }
    host->last = emscripten_get_now() / 1000.0;
}

// Text from the page's text box: 1 composing (shown in the field), 2 typed, 3 backspace, 4 enter.
EMSCRIPTEN_KEEPALIVE const char* metro_text_input(int kind, const char* text) {
    auto& es = EventSystem::Get();
    if (!host || !es.focused()) return "";
    switch (kind) {
        case 1: es.SetComposition(text); break;
        case 2:
            es.SetComposition("");
            es.TypeText(text);
            break;
        case 3:
            if (es.focused()->composition.empty()) es.Backspace();
            break;
        case 4:
            if (es.focused()->composition.empty()) es.Submit();
            break;
        default: break;
    }
    return "";
}

// The cloud text of the game as it is now (saved first), for the page's export; "" and a log
// line when it cannot be made.
EMSCRIPTEN_KEEPALIVE const char* metro_export_cloud() {
    Reply().clear();
    if (!host || host->stopped) return "";
    SaveNow();
    const SaveFiles files(kDataDir);
    auto general = files.LoadGeneral();
    if (general.status != SaveFiles::Status::Loaded) {
        std::fprintf(stderr, "metro: export: %s\n", general.error.c_str());
        return "";
    }
    auto lines = files.LoadLines();
    std::vector<std::shared_ptr<LineData>> lineData;
    if (lines.status == SaveFiles::Status::Loaded) lineData = std::move(lines.data);
    Reply() = SerializeData::SetSerialization(EntireData(general.data, lineData));
    return Reply().c_str();
}

// Replaces the game with a cloud text from the page's import: "" when done, otherwise why not
// (and nothing changed). The files before are kept as a backup first.
EMSCRIPTEN_KEEPALIVE const char* metro_import_cloud(const char* text) {
    Reply().clear();
    if (!host || host->stopped) return "the game is not running";
    std::string input = text ? text : "";
    while (!input.empty() && (input.back() == '\n' || input.back() == '\r' || input.back() == ' ')) input.pop_back();
    std::string error;
    auto entire = SerializeData::GetDeSerialization(SerializeData::ByteToString(input), &error);
    if (!entire) Reply() = "not a saved game: " + error;
    else if (!entire->generalData) Reply() = "the text holds no general record";
    else if (!entire->lineDatas) Reply() = "the text holds no line records";
    if (!Reply().empty()) return Reply().c_str();
    SaveNow();
    std::string backupError;
    SaveBackup::Write(kDataDir, "import", Engine::Get().LocalNowTicks(), &backupError);
    if (!backupError.empty()) {
        Reply() = "the current game could not be backed up: " + backupError;
        return Reply().c_str();
    }
    Engine::Get().DestroyScene();
    Reply() = SaveFiles(kDataDir).SaveBoth(*entire->generalData, *entire->lineDatas);
    try {
        host->game.Rebuild();
    } catch (const std::exception& ex) {
        Stop(std::string("게임을 시작할 수 없습니다.\n") + ex.what());
    }
    return Reply().c_str();
}

// What the browser test asks the running game: 1 the text of a field ("Class[i].field"), 2
// where an object is on the page ("x y w h shown" in CSS pixels; a field or a path under
// Canvas), 3 a handler called ("Class.Method(args)"; "" or the error).
EMSCRIPTEN_KEEPALIVE const char* metro_probe(int kind, const char* text) {
    Reply().clear();
    if (!host || host->stopped || !text) return "";
    auto& reg = Registry::Get();
    const std::string ref = text;
    if (kind == 3) {
        Reply() = reg.Invoke(ref);
        return Reply().c_str();
    }
    int element = 0;
    std::string error;
    const Registry::Field* f = ref.rfind("Canvas/", 0) == 0 ? nullptr : reg.FindField(ref, &element, &error);
    if (kind == 1) {
        Reply() = f ? f->query(element) : error;
        return Reply().c_str();
    }
    GameObject* o = f ? f->object(element) : Engine::Get().root().Find(ref);
    if (!o) return "";
    SDL_Rect r = host->renderer->ToPixels(RectLayout::World(*o));
    int ww, wh;
    SDL_GetWindowSize(host->window, &ww, &wh);
    const double k = host->outW > 0 ? static_cast<double>(ww) / host->outW : 1.0;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f %d", r.x * k, r.y * k, r.w * k, r.h * k,
                  o->activeInHierarchy() ? 1 : 0);
    Reply() = buf;
    return Reply().c_str();
}

// The render benchmark's views (bench/render_bench.cpp) drawn in the browser, for bench/all:
// view i's median milliseconds per frame with the kept picture and with every item drawn, as
// "NAME\tKEPT\tDRAWN"; "" past the last view. Only in the page's bench mode (page.js ?bench),
// where the data folder is in memory and never flushed.
EMSCRIPTEN_KEEPALIVE const char* metro_bench(int view) {
    struct View {
        const char* name;
        std::vector<std::string> calls, shows;
        const char* drag;
    };
    static const View views[] = {
        {"main screen", {}, {}, nullptr},
        {"main + marks",
         {"AssetMoneyCalculator.ArithmeticOperation(0,1000,true)", "MenuBadges.Refresh()"},
         {},
         nullptr},
        {"station list", {"MenuActiver.OpenMenu(3)", "MenuActiver.OpenBuyStationMenu(0)"}, {}, nullptr},
        {"network map", {}, {"Popups/NetworkMap"}, nullptr},
        {"status board", {"StatusBoardManager.SetStatusBoard()"}, {}, nullptr},
        {"map dragged", {}, {"Popups/NetworkMap"}, "Popups/NetworkMap/Window/MapView/Content/Map"},
    };
    Reply().clear();
    if (!host || host->stopped || view < 0 || view >= static_cast<int>(std::size(views))) return "";
    const View& v = views[view];
    auto& eng = Engine::Get();
    // A new game for each view, as the native benchmark makes one.
    eng.DestroyScene();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kDataDir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    host->game.Rebuild();
    auto draw = eng.onRender;
    eng.onRender = nullptr;
    for (const auto& c : v.calls) Registry::Get().Invoke(c);
    for (const auto& p : v.shows)
        if (GameObject* o = eng.root().Find("Canvas/" + p)) o->SetActive(true);
    GameObject* dragged = v.drag ? eng.root().Find(std::string("Canvas/") + v.drag) : nullptr;
    auto frames = [&](int n, bool keep) {
        host->renderer->SetKeepLayer(keep);
        std::vector<double> ms;
        for (int i = 0; i < n; ++i) {
            if (dragged) dragged->rect.anchoredPosition.x += (i / 60) % 2 ? -2.0f : 2.0f;
            eng.RunFrame(eng.frameStep);
            const double t0 = emscripten_get_now();
            host->renderer->Draw();
            SDL_RenderFlush(host->sdlr);
            // Done when its pixels are: reading one back waits for the graphics driver.
            Uint32 px;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(host->sdlr, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
            ms.push_back(emscripten_get_now() - t0);
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    frames(60, true);  // the picture and text caches warm up, as in the first second of play
    const double kept = frames(600, true);
    const double drawn = frames(120, false);
    host->renderer->SetKeepLayer(true);
    eng.onRender = draw;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s\t%.3f\t%.3f", v.name, kept, drawn);
    Reply() = buf;
    return Reply().c_str();
}

}  // extern "C"

int main() {
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Keys reach the game only while its canvas has the focus: the page's own fields keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "metro: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    host = new Host;  // lives as long as the page
    // Resizable: SDL keeps the canvas at the size of the browser window, in device pixels.
    const int pageW = EM_ASM_INT({ return window.innerWidth; }), pageH = EM_ASM_INT({ return window.innerHeight; });
    host->window = SDL_CreateWindow("메트로", 0, 0, std::max(pageW, 160), std::max(pageH, 90),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (host->window) host->sdlr = SDL_CreateRenderer(host->window, -1, SDL_RENDERER_ACCELERATED);
    if (!host->sdlr) {
        std::fprintf(stderr, "metro: cannot draw: %s\n", SDL_GetError());
        EM_ASM({ Module.metroStopped("이 브라우저에서는 게임을 그릴 수 없습니다."); });
        return 1;
    }
    SDL_StopTextInput();
    host->audio = std::make_unique<sdlfront::SdlAudio>(std::string(kResources) + "/sounds");
    host->backend = std::make_unique<sdlfront::SdlBackend>(host->audio.get());
    host->renderer = std::make_unique<sdlfront::SceneRenderer>(host->sdlr, kResources);
    if (!host->renderer->texts().ok()) std::fprintf(stderr, "metro: texts will not show\n");
    host->input = std::make_unique<sdlfront::SdlInput>(host->window, host->renderer.get());
    FitOutput();

    // Every save that put files in place goes on to the browser's storage.
    PairWriter::afterWrite = [](const std::string&) {
        if (host) host->flushWanted = true;
    };
    auto& eng = Engine::Get();
    eng.trace = [](std::string_view kind, std::string_view text) {
        if (kind == "log") std::fprintf(stderr, "metro: %.*s\n", static_cast<int>(text.size()), text.data());
    };
    eng.onRender = [] { host->renderer->Draw(); };
    Game::Options go;
    go.clock = ClockMode::Real;
    go.backend = host->backend.get();
    go.dataDir = kDataDir;
    go.resourceDir = kResources;
    go.seed = static_cast<uint32_t>(std::random_device{}());
    go.localStartTicks = engine::LocalWallTicks();
    try {
        host->game.Boot(go);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "metro: cannot start: %s\n", ex.what());
        EM_ASM({ Module.metroStopped(UTF8ToString($0)); },
               (std::string("게임을 시작할 수 없습니다.\n") + ex.what()).c_str());
        return 1;
    }
    // After a damaged save was kept aside: the newest good backup is offered, as on the desktop.
    const SaveBackup::Entry backup = SaveBackup::OfferAfterDamage(kDataDir);
    SaveFiles::lastKeptAside().clear();
    if (!backup.name.empty()) {
        const std::string stamp = SaveBackup::Stamp(backup.ticks);
        const std::string text = "저장 파일이 손상되어 따로 보관했습니다.\n가장 최근의 정상 백업을 불러올까요?\n\n" +
                                 stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
                                 stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + "\n" + backup.summary;
        if (EM_ASM_INT({ return confirm(UTF8ToString($0)) ? 1 : 0; }, text.c_str())) {
            eng.DestroyScene();
            const std::string error = SaveBackup::Restore(kDataDir, backup.name, eng.LocalNowTicks());
            if (!error.empty())
                std::fprintf(stderr, "metro: cannot restore %s: %s\n", backup.name.c_str(), error.c_str());
            try {
                host->game.Rebuild();
            } catch (const std::exception& ex) {
                EM_ASM({ Module.metroStopped(UTF8ToString($0)); },
                       (std::string("게임을 시작할 수 없습니다.\n") + ex.what()).c_str());
                return 1;
            }
        }
    }
    host->last = emscripten_get_now() / 1000.0;
    EM_ASM({ Module.metroStarted(); });
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
