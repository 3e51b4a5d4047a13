#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/Behaviour.h"
#include "platform/CivilTime.h"  // TicksFromCivil, LocalWallTicks for the hosts
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"

namespace engine {

class Animation;
class AudioSource;

// Where time comes from: the desktop game passes real frame times, headless runs and
// tests step a virtual clock in fixed frames.
enum class ClockMode { Real, Virtual };

// One touch or mouse pointer, in canvas units.
struct Touch {
    int id = 0;
    Vector2 position;
    Vector2 delta;
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// A keyboard key as the game reads it (the desktop's keys; a phone has only the back key).
// `number` is 1..9 for Number.
struct KeyPress {
    enum class Key { Confirm, Help, Save, Number, Left, Right, Up, Down, ZoomIn, ZoomOut } key = Key::Confirm;
    int number = 0;
};

// The engine runtime: scene root, frame loop, timed routines, clocks, randomness and the
// services of the machine. One per process; game code reaches it through the small
// static facades below (Time, Random, Debug, Application, Screen, Input).
class Engine {
public:
    static Engine& Get();
    // The scene goes before the tables its destructors reach back into.
    ~Engine();

    // Prepares a fresh runtime. `dataDir` is the player's data folder (saves, preferences),
    // `resourceDir` the game's data/ folder.
    void Init(ClockMode mode, Backend* backend, std::string dataDir, std::string resourceDir, uint32_t seed,
              int64_t localStartTicks);

    // --- scene ---
    GameObject& root() { return *root_; }
    // Stops every routine and destroys every object. Class-wide values survive. Safe from
    // inside a routine: the running one is only marked and freed once it suspends.
    void DestroyScene();
    // A fresh launch after `awaySeconds` closed (headless `away`): the scene goes, the game
    // clock starts again at zero and the local clock moves on by the time played and away.
    void Relaunch(double awaySeconds);

    // --- frames ---
    // One frame: time advances by dt, due routines resume, clips advance, the frame is
    // drawn (hook), then end-of-frame routines resume.
    void RunFrame(double dt);
    // Virtual clock: lets `seconds` of game time pass in frames of `frameStep`, skipping
    // frames in which nothing could happen.
    void Advance(double seconds);
    double frameStep = 1.0 / 60.0;
    std::function<void()> onRender;

    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    uint64_t frameCount() const { return frameCount_; }

    // --- routines ---
    Coroutine StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(Behaviour* owner);
    bool IsRunning(uint64_t id) const;
    size_t RoutineCount() const;

    // --- clips ---
    void SetPlaying(Animation* anim, bool playing);
    void Forget(Animation* anim);

    // --- local date and time, as .NET ticks (100 ns since 0001-01-01) of the local wall clock ---
    int64_t LocalNowTicks() const;
    // Moves the virtual local clock (headless `away`); the real clock ignores it.
    void ShiftLocalClock(int64_t ticks) { clockShiftTicks_ += ticks; }
    int64_t localClockShift() const { return clockShiftTicks_; }

    // --- randomness ---
    std::mt19937& rng() { return rng_; }

    // --- services ---
    Backend& backend() { return *backend_; }
    // A sound source going away: its sound stops (no channel keeps a pointer to it).
    void ForgetSound(AudioSource& source) {
        if (backend_) backend_->StopSound(source);
    }
    PlayerPrefs& prefs() { return prefs_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& resourceDir() const { return resourceDir_; }

    // --- requests the host loop carries out after the frame ---
    bool reloadRequested = false;
    bool quitRequested = false;

    // Observers of what the player is told (toasts, popups, dialogs, logs, links):
    // the headless runner prints them, tests collect them.
    std::function<void(std::string_view kind, std::string_view text)> trace;
    void Trace(std::string_view kind, std::string_view text) {
        if (trace) trace(kind, text);
    }

    // --- input state ---
    bool backKeyHeld = false;
    // Counts presses (a key held down counts once), so a press and release inside one batch
    // of events still counts, and a held key does not repeat.
    uint64_t backKeyPresses = 0;
    // Set by a press and cleared after the frame has run: a press and release inside one
    // batch of events still counts as held for that frame.
    bool backKeyPressedThisFrame = false;
    void PressBackKey() {
        if (!backKeyHeld) {
            ++inputVersion;
            ++backKeyPresses;
        }
        backKeyHeld = backKeyPressedThisFrame = true;
    }
    // Keys pressed since the game last took them (`Input::TakeKeys`).
    std::vector<KeyPress> keyPresses;
    void PressKey(KeyPress k) {
        keyPresses.push_back(k);
        ++inputVersion;
    }
    void ReleaseBackKey() {
        backKeyHeld = false;
        ++inputVersion;
    }
    std::vector<Touch> touches;
    // Bumped whenever input changes, so condition waits are looked at again.
    uint64_t inputVersion = 0;

private:
    struct Entry {
        uint64_t id;
        Behaviour* owner;
        std::vector<Routine::Handle> stack;
        bool running = false;
        bool dead = false;
        bool orphan = false;  // its scene was destroyed while it ran
        uint64_t suspendPhase = 0;
        uint64_t waitSerial = 0;  // bumped at each suspension: tells a current timer from a spent one
    };
    // A routine's timed wait, kept in wake order so a frame finds what is due without a scan.
    struct Timer {
        double wake;
        uint64_t id;
        uint64_t serial;
        Entry* entry;  // entries are freed only by Compact, which drops their timers first
    };
    void Step(Entry& e);
    void Kill(Entry& e);
    void ResumePhase(bool endOfFrame);
    void Compact();
    void TearDownScene();
    void FreeOrphan(uint64_t id);
    void NoteWait(Entry& e);
    static bool CurrentTimer(const Timer& t);
    bool NeedsEveryFrame() const;
    double NextWakeTime();
    void DropSpentTimers();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> byId_;
    // Routines that were running when the scene went: freed once they suspend.
    std::vector<std::unique_ptr<Entry>> orphans_;
    uint64_t nextId_ = 1;
    uint64_t phase_ = 1;
    std::vector<Animation*> playing_;
    double nextWake_ = 1e300;
    bool eofWaiting_ = false;
    std::vector<Timer> timers_;  // sorted on (wake, id); those before timersHead_ are spent
    size_t timersHead_ = 0;
    std::vector<Entry*> frameWaiters_;  // waiting for a frame's end, a condition or a clip
    std::vector<Entry*> due_;           // scratch of ResumePhase
    uint64_t waitSerial_ = 0;
    uint64_t sceneEpoch_ = 0;  // bumped when the scene goes: entries seen before are gone
    bool anyDead_ = false;

    ClockMode mode_ = ClockMode::Virtual;
    double time_ = 0;
    double deltaTime_ = 0;
    uint64_t frameCount_ = 0;
    int64_t localStartTicks_ = 0;
    int64_t clockShiftTicks_ = 0;
    std::mt19937 rng_;
    Backend* backend_ = nullptr;
    PlayerPrefs prefs_;
    std::string dataDir_, resourceDir_;
    // Last member, so it is destroyed first even without the destructor's teardown.
    std::unique_ptr<GameObject> root_;
};

// Game time, as the engine's Time class.
struct Time {
    static double time() { return Engine::Get().time(); }
    static double deltaTime() { return Engine::Get().deltaTime(); }
};

// The engine's random numbers: integer ranges exclude the upper bound, real ranges include both ends.
struct Random {
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value() { return Range(0.0f, 1.0f); }
};

// The diagnostic log; the player never sees it.
struct Debug {
    static void Log(std::string_view text);
};

// Application services: links, quitting, reloading the scene, the platform's name.
struct Application {
    static void OpenURL(const std::string& url);
    static void Quit();
    static void ReloadScene();
    static std::string platform();
    static const std::string& persistentDataPath() { return Engine::Get().dataDir(); }
};

// Screen size and settings.
struct Screen {
    static int width() { return Engine::Get().backend().ScreenWidth(); }
    static int height() { return Engine::Get().backend().ScreenHeight(); }
    static void SetResolution(int w, int h, bool full) { Engine::Get().backend().SetResolution(w, h, full); }
    static void NeverSleep() { Engine::Get().backend().SetNeverSleep(true); }
    static void SetTargetFrameRate(int fps) { Engine::Get().backend().SetTargetFrameRate(fps); }
};

// Input as the game reads it.
struct Input {
    static bool BackKeyHeld() { return Engine::Get().backKeyHeld || Engine::Get().backKeyPressedThisFrame; }
    static uint64_t BackKeyPresses() { return Engine::Get().backKeyPresses; }
    static std::vector<KeyPress> TakeKeys() { return std::exchange(Engine::Get().keyPresses, {}); }
    static int touchCount() { return static_cast<int>(Engine::Get().touches.size()); }
    static const Touch& GetTouch(int i) { return Engine::Get().touches.at(static_cast<size_t>(i)); }
};

}  // namespace engine
