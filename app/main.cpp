// The desktop game: a resizable 16:9 window, the real clock, sound; or, with --screenshot,
// a fixed stretch of game time on the virtual clock written out as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cloud/GameServiceManager.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/WindowPrefs.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlInput.h"
#include "scene/Game.h"
#include "state/DataManager.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"

using namespace engine;

namespace {

struct Options {
    std::string dataDir;
    std::string resources;  // the game's data folder; found beside the executable when empty
    std::string screenshot;
    double after = 1.0;
    std::vector<std::string> calls;  // run after start, in order
    std::vector<std::string> shows;  // objects to show (paths under Canvas), for looking at panels
    bool back = false;               // press the back key at start
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size: this size, not the one the player left
    uint32_t seed = 0;
};

[[noreturn]] void Usage(int code) {
    if (code) {
        std::fprintf(stderr,
                     "usage: metro [--data-dir DIR] [--cloud-dir DIR] [--resources DIR] [--size WxH] [--call CALL]...\n"
                     "Try 'metro --help' for more.\n");
        std::exit(code);
    }
    std::fputs(
        "usage: metro [--data-dir DIR] [--cloud-dir DIR] [--resources DIR] [--size WxH] [--call CALL]...\n"
        "       metro --screenshot FILE.png [--after SECONDS] [--show PATH]... [--hide PATH]... [--back] [--seed N]\n"
        "             [OPTION]...\n"
        "Metro, an idle subway-management game for Korean players: touch the station, buy stations, trains\n"
        "and lines across 26 metro lines, and watch the income grow, also while the game is closed.\n"
        "\n"
        "Options:\n"
        "  --data-dir DIR      keep the saves and preferences in DIR (default: the player's application data folder)\n"
        "  --cloud-dir DIR     the folder that stands in for the cloud save slots (default: DIR/cloud)\n"
        "  --resources DIR     read the game's data from DIR (default: ../share/metro beside the program)\n"
        "  --size WxH          open the window W x H pixels for this run (default: as it was left)\n"
        "  --call CALL         run a handler at start, such as 'Company_Peace_Controller.executeCrime()'\n"
        "  --screenshot FILE   draw the game after a stretch of game time into the PNG FILE and stop\n"
        "  --after SECONDS     game seconds before the screenshot (default: 1)\n"
        "  --show PATH         show the object Canvas/PATH for the screenshot\n"
        "  --hide PATH         hide the object Canvas/PATH for the screenshot\n"
        "  --back              press the back key before the screenshot\n"
        "  --seed N            the seed of the game's random numbers\n"
        "  -h, --help          show this help\n"
        "\n"
        "Keys:\n"
        "  Escape, the mouse's back button   close the topmost window, or slide a shut side menu back; then ask whether to quit\n"
        "  Enter                              confirm the topmost dialog\n"
        "  1-9                                open the build menu's entries\n"
        "  F1, Ctrl+S, F11                    help, save, full screen\n"
        "  arrows, + and -                    move and zoom the network map\n",
        stdout);
    std::exit(0);
}

Options Parse(int argc, char** argv) {
    Options o;
    engine::CommandLine options;
    options.Value({"--data-dir"}, o.dataDir)
        .Value({"--resources"}, o.resources)
        .Value({"--cloud-dir"}, GameServiceManager::cloudFolderOption)
        .Value({"--screenshot"}, o.screenshot)
        .Value({"--after"},
               [&](const std::string& v) {
                   char* end = nullptr;
                   o.after = std::strtod(v.c_str(), &end);
                   if (v.empty() || *end || !(o.after >= 0 && o.after <= 86400))
                       return "bad --after '" + v + "': game seconds from 0 to 86400";
                   return std::string();
               })
        .Values({"--call"}, o.calls)
        .Values({"--show"}, o.shows)
        .Value({"--hide"},
               [&](const std::string& v) {
                   o.shows.push_back("-" + v);
                   return std::string();
               })
        .Switch({"--back"}, [&] { o.back = true; })
        .Value({"--seed"},
               [&](const std::string& v) {
                   return engine::CommandLine::ParseSeed(v, o.seed)
                              ? std::string()
                              : "bad --seed '" + v + "': a number from 0 to 4294967295";
               })
        .Value({"--size"},
               [&](const std::string& v) {
                   char rest = 0;
                   if (std::sscanf(v.c_str(), "%dx%d%c", &o.width, &o.height, &rest) != 2 || o.width < 160 ||
                       o.height < 90)
                       return "bad --size '" + v + "': WxH, at least 160x90";
                   o.sizeGiven = true;
                   return std::string();
               })
        .Switch({"-h", "--help"}, [] { Usage(0); });
    if (const std::string why = options.Parse(argc, argv); !why.empty()) {
        std::fprintf(stderr, "metro: %s\n", why.c_str());
        Usage(engine::CommandLine::kBadUsage);
    }
    return o;
}

// Whether the renderer's OpenGL driver is a processor-only one (Mesa's llvmpipe and the like).
// A Linux machine with no graphics device node has no hardware OpenGL: trying it would only load
// a driver that rasterises on the processor (tens of megabytes) to be put aside at once.
bool NoGraphicsDevice() {
#ifdef __linux__
    const char* force = SDL_getenv("METRO_RENDERER");
    if (force && std::string(force) == "accelerated") return false;
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0"})
        if (std::filesystem::exists(node, ec)) return false;
    return true;
#else
    return false;
#endif
}

bool IsSoftwareGl(SDL_Renderer* r) {
    const char* force = SDL_getenv("METRO_RENDERER");
    if (force && std::string(force) == "accelerated") return false;
    if (force && std::string(force) == "software") return true;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    const unsigned char* what = glGetString(0x1F01);  // GL_RENDERER
    if (!what) return false;
    std::string driver = reinterpret_cast<const char*>(what);
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (driver.find(soft) != std::string::npos) return true;
    return false;
}

// Without a display SDL falls back to a driver that draws nowhere, and the game would run
// unseen. A driver asked for by name (SDL_VIDEODRIVER) is taken as meant.
bool NoDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
    const std::string name = driver;
    return name == "offscreen" || name == "dummy";
}

// Asked when the game cannot save on closing; true to quit all the same.
bool QuitUnsaved(SDL_Window* window) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "계속 플레이"},
        {0, 1, "저장하지 않고 종료"},
    };
    const std::string text = "게임을 저장하지 못했습니다.\n지금 종료하면 마지막 저장 이후의 진행이 사라집니다.\n\n" +
                             DataManager::instance->lastSaveError();
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, window, "메트로", text.c_str(), 2, buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return true;  // no way to ask: do as the player asked
    return chosen == 1;
}

// After a damaged save was kept aside at start: offers the newest good backup; true to restore it.
bool OfferBackup(SDL_Window* window, const SaveBackup::Entry& backup) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "백업 불러오기"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "새 게임으로 계속"},
    };
    const std::string stamp = SaveBackup::Stamp(backup.ticks);
    const std::string when = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
                             stamp.substr(9, 2) + ":" + stamp.substr(11, 2);
    const std::string text = "저장 파일이 손상되어 따로 보관했습니다.\n가장 최근의 정상 백업을 불러올까요?\n\n" + when +
                             "\n" + backup.summary + "\n\n" + SaveFiles::lastKeptAside();
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, window, "메트로", text.c_str(), 2, buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        // No way to ask here: the game goes on as a new one, and the backup stays to be restored.
        std::fprintf(stderr, "metro: cannot offer backup %s (%s); `metro-save restore` puts it back\n",
                     backup.name.c_str(), SDL_GetError());
        return false;
    }
    return chosen == 1;
}

bool SavePng(SDL_Renderer* r, const SDL_Rect& area, const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "metro: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = Parse(argc, argv);
    bool shot = !opt.screenshot.empty();
    if (shot) {
        // Screenshots are made headless under Xvfb: no sound device, a plain software renderer.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!SDL_getenv("SDL_RENDER_DRIVER")) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (shot ? 0 : SDL_INIT_AUDIO)) != 0) {
        std::fprintf(stderr, "metro: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (!shot && NoDisplay()) {
        std::fprintf(stderr,
                     "metro: there is no display to show the game on (none reached through DISPLAY or "
                     "WAYLAND_DISPLAY); start it in a desktop session, or play a script with metro-headless\n");
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();

    if (opt.dataDir.empty()) {
        char* pref = SDL_GetPrefPath("Metro", "Metro");
        if (!pref) {
            std::fprintf(stderr, "metro: no data folder: %s (use --data-dir)\n", SDL_GetError());
            return 1;
        }
        opt.dataDir = pref;
        SDL_free(pref);
        while (!opt.dataDir.empty() && opt.dataDir.back() == '/') opt.dataDir.pop_back();
    }

    SDL_Window* window =
        SDL_CreateWindow("메트로", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "metro: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    if (shot) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* sdlr =
        !shot && NoGraphicsDevice()
            ? nullptr
            : SDL_CreateRenderer(window, -1, shot ? 0 : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdlr && !shot && IsSoftwareGl(sdlr)) {
        // A graphics driver that rasterises on the processor is slower than SDL's own software
        // renderer for this game's 2D drawing (and keeps several cores busy).
        SDL_DestroyRenderer(sdlr);
        sdlr = nullptr;
    }
    if (!sdlr) {
        // The software renderer's picture goes to the window as it is: without this SDL would
        // present it through an OpenGL texture, loading a GL driver (on a machine without a
        // graphics card, one that compiles shaders on the processor) for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlr = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlr) {
        std::fprintf(stderr, "metro: cannot draw: %s\n", SDL_GetError());
        return 1;
    }
    SDL_StopTextInput();

    std::string resources = opt.resources.empty() ? Game::DefaultResourceDir() : opt.resources;
    std::unique_ptr<sdlfront::SdlAudio> audio;
    if (!shot) audio = std::make_unique<sdlfront::SdlAudio>(resources + "/sounds");
    sdlfront::SdlBackend backend(audio.get());
    auto renderer = std::make_unique<sdlfront::SceneRenderer>(sdlr, resources);
    if (!renderer->texts().ok()) std::fprintf(stderr, "metro: texts will not show\n");
    sdlfront::SdlInput input(window, renderer.get());

    auto fitOutput = [&] {
        int w, h;
        SDL_GetRendererOutputSize(sdlr, &w, &h);
        renderer->SetOutputSize(w, h);
        SDL_Rect a = renderer->GameArea();
        backend.SetGameArea(a.w, a.h);
    };
    fitOutput();

    auto& eng = Engine::Get();
    eng.trace = [](std::string_view kind, std::string_view text) {
        if (kind == "log") std::fprintf(stderr, "metro: %.*s\n", static_cast<int>(text.size()), text.data());
    };
    Game game;
    Game::Options go;
    go.clock = shot ? ClockMode::Virtual : ClockMode::Real;
    go.backend = &backend;
    go.dataDir = opt.dataDir;
    go.resourceDir = resources;
    go.seed = opt.seed ? opt.seed : (shot ? 1u : static_cast<uint32_t>(std::random_device{}()));
    go.localStartTicks = engine::LocalWallTicks();
    // A damaged game data folder (a line file, say) is named to the player, not a crash.
    auto startFailed = [&](const std::exception& e) {
        std::string msg = std::string("게임을 시작할 수 없습니다.\n") + e.what();
        std::fprintf(stderr, "metro: cannot start: %s\n", e.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Metro", msg.c_str(), nullptr);
        return 1;
    };
    try {
        game.Boot(go);
    } catch (const std::exception& e) {
        return startFailed(e);
    }
    // The load's "Data file does not exist." is the usual first start, not a fault: say so.
    if (DataManager::instance && DataManager::instance->startedNewGame())
        std::fprintf(stderr, "metro: no saved game in this data folder yet; a new game begins\n");

    // The window opens as the player left it (the preferences belong to the data folder).
    WindowPrefs placement = WindowPrefs::Load(eng.prefs());
    const bool keepPlacement = !shot && !opt.sizeGiven;
    if (!shot) {
        if (keepPlacement) {
            SDL_SetWindowSize(window, placement.width, placement.height);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            if (placement.maximized) SDL_MaximizeWindow(window);
            if (placement.fullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        SDL_ShowWindow(window);
        fitOutput();
    }
    // The size when neither maximised nor full screen, and the two choices, as they are now.
    auto notePlacement = [&] {
        Uint32 flags = SDL_GetWindowFlags(window);
        placement.fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
        placement.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        if (!placement.fullScreen && !placement.maximized)
            SDL_GetWindowSize(window, &placement.width, &placement.height);
    };

    if (!shot) {
        const SaveBackup::Entry backup = SaveBackup::OfferAfterDamage(opt.dataDir);
        SaveFiles::lastKeptAside().clear();
        if (!backup.name.empty() && OfferBackup(window, backup)) {
            eng.DestroyScene();
            const std::string error = SaveBackup::Restore(opt.dataDir, backup.name, eng.LocalNowTicks());
            if (!error.empty())
                std::fprintf(stderr, "metro: cannot restore %s: %s\n", backup.name.c_str(), error.c_str());
            try {
                game.Rebuild();
            } catch (const std::exception& e) {
                return startFailed(e);
            }
        }
    }

    // Calls set a scene up for a screenshot or for trying something by hand (a crime now, say).
    for (auto& c : opt.calls) {
        std::string err = Registry::Get().Invoke(c);
        if (!err.empty()) std::fprintf(stderr, "metro: --call %s: %s\n", c.c_str(), err.c_str());
    }
    if (shot) {
        for (auto& entry : opt.shows) {
            bool hide = entry[0] == '-';
            std::string path = hide ? entry.substr(1) : entry;
            if (GameObject* o = eng.root().Find("Canvas/" + path)) o->SetActive(!hide);
            else std::fprintf(stderr, "metro: --show/--hide: no object Canvas/%s\n", path.c_str());
        }
        if (opt.back) {
            eng.PressBackKey();
            eng.Advance(eng.frameStep);
            eng.ReleaseBackKey();
        }
        eng.Advance(opt.after);
        game.HandleRequests();
        fitOutput();
        renderer->Draw();
        bool ok = SavePng(sdlr, renderer->GameArea(), opt.screenshot);
        game.Shutdown();
        renderer.reset();
        SDL_DestroyRenderer(sdlr);
        SDL_DestroyWindow(window);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        return ok ? 0 : 1;
    }

    eng.onRender = [&] { renderer->Draw(); };
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    // METRO_SHOW_FPS=1 prints the frame rate and the time a frame takes, every two seconds.
    bool showFps = SDL_getenv("METRO_SHOW_FPS") != nullptr;
    int fpsFrames = 0;
    double fpsWork = 0;
    auto fpsStart = last;
    bool running = true;
    while (running) {
        EventSystem::Get().BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!input.Handle(e)) running = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                fitOutput();
                notePlacement();
            }
        }
        if (!running) {
            // Closing the window is how a desktop player stops: keep what the last seconds earned.
            auto& reg = Registry::Get();
            if (reg.HasHandler("DataManager.SaveAll")) {
                std::string err = reg.Invoke("DataManager.SaveAll()");
                if (!err.empty()) std::fprintf(stderr, "metro: saving on close: %s\n", err.c_str());
            }
            // A save that fails now loses everything since the last one that worked: ask first.
            if (DataManager::instance && !DataManager::instance->lastSaveError().empty() && !QuitUnsaved(window))
                running = true;
            else break;
        }
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (window dragged, machine asleep) counts as one slow frame.
        if (dt > 0.25) dt = 0.25;
        eng.RunFrame(dt);
        SDL_RenderPresent(sdlr);
        bool running = true;
        try {
            running = game.HandleRequests();
        } catch (const std::exception& e) {
            return startFailed(e);
        }
        if (!running) break;
        input.Update();
        if (audio) audio->Update();
        // Hold the frame rate the game asked for, whether or not the display syncs.
        double budget = 1.0 / backend.targetFrameRate();
        double spent = std::chrono::duration<double>(clock::now() - now).count();
        if (showFps) {
            ++fpsFrames;
            fpsWork += spent;
            double span = std::chrono::duration<double>(clock::now() - fpsStart).count();
            if (span >= 2) {
                std::fprintf(stderr, "metro: %.1f fps, %.2f ms per frame\n", fpsFrames / span,
                             fpsWork / fpsFrames * 1000);
                fpsFrames = 0;
                fpsWork = 0;
                fpsStart = clock::now();
            }
        }
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
    if (keepPlacement) {
        notePlacement();
        placement.Store(eng.prefs());
    }
    // The scene goes while the sound, the renderer and the window it uses still exist.
    game.Shutdown();
    renderer.reset();
    audio.reset();
    SDL_DestroyRenderer(sdlr);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
