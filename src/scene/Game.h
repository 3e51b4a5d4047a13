#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"

// The game's scene, assembled in one place: every module creates its managers and
// publishes them in the registry, the layouts are built and bound, then the creation
// and start steps run in their fixed order. The desktop game and the headless runner
// are two hosts of this.
class Game {
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Every exit path of a host ends here, with the machine's services still alive.
    ~Game() { Shutdown(); }

    // The scene could not be assembled: every layout and wiring fault, one a line.
    struct StartError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Options {
        engine::ClockMode clock = engine::ClockMode::Virtual;
        engine::Backend* backend = nullptr;
        std::string dataDir;      // the player's data folder (saves, preferences)
        std::string resourceDir;  // the game's data/ folder
        uint32_t seed = 1;
        int64_t localStartTicks = 0;  // virtual clock's local date and time at start
    };

    // Takes the data folder's lock, starts the engine and builds the scene. Throws when another
    // copy of the game holds the folder.
    void Boot(const Options& options);
    // Destroys every object and builds the scene again (the engine's scene reload).
    void Rebuild();
    // Carries out a reload requested during the last frame; false once quitting.
    bool HandleRequests();
    // The one teardown: routines stop, the scene goes (sounds stop with their sources), then
    // the tables that pointed into it (registry, component kinds, pointers and focus).
    void Shutdown();
    // A fresh process after `awaySeconds` closed (headless `away`): class-wide values are
    // back at their start, the game clock starts again, then the scene is built.
    void Relaunch(double awaySeconds);

    // Layout and wiring problems found while building (unknown handlers, keys, missing art,
    // references nothing points at); Rebuild throws StartError when there are any.
    const std::vector<std::string>& layoutErrors() const { return layoutErrors_; }

    // The game's data folder found from the executable's own place; `--resources DIR` overrides.
    static std::string DefaultResourceDir();

private:
    void TearDown();

    Options options_;
    std::unique_ptr<engine::FolderLock> lock_;
    bool booted_ = false;
    std::vector<std::string> layoutErrors_;
};
