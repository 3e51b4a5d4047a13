#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"

// The game's scene, assembled in one place: every module creates its managers and
// publishes them in the registry, the layouts are built and bound, then the creation
// and start steps run in their fixed order. The desktop game and the headless runner
// are two hosts of this.
class Game {
public:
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

    // Starts the engine and builds the scene.
    void Boot(const Options& options);
    // Destroys every object and builds the scene again (the engine's scene reload).
    void Rebuild();
    // Carries out a reload requested during the last frame; false once quitting.
    bool HandleRequests();

    // Layout and wiring problems found while building (unknown handlers, keys, missing art,
    // references nothing points at); Rebuild throws StartError when there are any.
    const std::vector<std::string>& layoutErrors() const { return layoutErrors_; }

    // The game's data folder found from the executable's own place; `--resources DIR` overrides.
    static std::string DefaultResourceDir();

private:
    Options options_;
    std::vector<std::string> layoutErrors_;
};
