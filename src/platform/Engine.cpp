#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/Animation.h"
#include "platform/FileSystem.h"
#include "platform/RangeDraw.h"

namespace engine {

namespace {
constexpr double kTimeEps = 1e-9;
constexpr int64_t kTicksPerSecond = 10'000'000;
}  // namespace

double CurrentTimeForWaits() { return Engine::Get().time(); }

Engine& Engine::Get() {
    static Engine instance;
    return instance;
}

void Engine::Init(ClockMode mode, Backend* backend, std::string dataDir, std::string resourceDir, uint32_t seed,
                  int64_t localStartTicks) {
    DestroyScene();
    mode_ = mode;
    backend_ = backend;
    dataDir_ = std::move(dataDir);
    resourceDir_ = std::move(resourceDir);
    rng_.seed(seed);
    time_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
    localStartTicks_ = localStartTicks;
    clockShiftTicks_ = 0;
    reloadRequested = quitRequested = false;
    backKeyHeld = backKeyPressedThisFrame = false;
    keyPresses.clear();
    touches.clear();
    if (!dataDir_.empty()) {
        FileSystem::CreateDirectories(dataDir_);
        prefs_.Open(dataDir_ + "/prefs.json");
    }
}

Engine::~Engine() {
    // Static teardown after main: the machine's services may be gone already.
    backend_ = nullptr;
    TearDownScene();
    for (auto& e : orphans_) {
        for (auto it = e->stack.rbegin(); it != e->stack.rend(); ++it) it->destroy();
        e->stack.clear();
    }
    orphans_.clear();
}

void Engine::TearDownScene() {
    // Routines first: their frames may point into the objects. A routine that is running
    // now (it destroyed the scene) keeps its frame until it suspends.
    for (auto& e : entries_) {
        if (e->running) {
            e->dead = true;
            e->orphan = true;
            e->owner = nullptr;
            orphans_.push_back(std::move(e));
            continue;
        }
        for (auto it = e->stack.rbegin(); it != e->stack.rend(); ++it) it->destroy();
        e->stack.clear();
        e->dead = true;
    }
    entries_.clear();
    byId_.clear();
    playing_.clear();
    timers_.clear();
    timersHead_ = 0;
    frameWaiters_.clear();
    ++sceneEpoch_;
    anyDead_ = false;
    nextWake_ = std::numeric_limits<double>::infinity();
    eofWaiting_ = false;
    // Then the objects; their destructors find no routine or clip left to stop.
    std::unique_ptr<GameObject> old = std::move(root_);
    old.reset();
}

void Engine::DestroyScene() {
    TearDownScene();
    root_ = std::make_unique<GameObject>("Scene");
}

void Engine::Relaunch(double awaySeconds) {
    DestroyScene();
    // The wall clock keeps what was played and what passed while closed; the game clock of
    // the new process starts at zero.
    clockShiftTicks_ += static_cast<int64_t>(std::llround((time_ + awaySeconds) * kTicksPerSecond));
    time_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
    reloadRequested = quitRequested = false;
    backKeyHeld = false;
    keyPresses.clear();
    touches.clear();
    // What was not written is lost with the process.
    if (!dataDir_.empty()) prefs_.Open(dataDir_ + "/prefs.json");
}

void Engine::FreeOrphan(uint64_t id) {
    auto it = std::find_if(orphans_.begin(), orphans_.end(), [id](auto& e) { return e->id == id; });
    if (it == orphans_.end() || (*it)->running) return;
    for (auto s = (*it)->stack.rbegin(); s != (*it)->stack.rend(); ++s) s->destroy();
    orphans_.erase(it);
}

// ---------------------------------------------------------------- routines

Coroutine Engine::StartRoutine(Behaviour* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->stack.push_back(handle);
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    byId_[raw->id] = raw;
    uint64_t id = raw->id;
    Step(*raw);  // runs at once up to its first wait, as the engine does
    // `raw` may be gone if the scene was destroyed inside; look it up again.
    auto it = byId_.find(id);
    if (it != byId_.end()) {
        if (it->second->dead && !it->second->running) Kill(*it->second);
        else NoteWait(*it->second);
    }
    return Coroutine{id};
}

void Engine::Step(Entry& e) {
    e.running = true;
    while (!e.dead && !e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        top.promise().wait = WaitKind::None;
        top.resume();
        if (e.dead) break;
        if (top.promise().error) {
            try {
                std::rethrow_exception(top.promise().error);
            } catch (const std::exception& ex) {
                Debug::Log(std::string("routine stopped by an error: ") + ex.what());
            } catch (...) {
                Debug::Log("routine stopped by an unknown error");
            }
            e.dead = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) e.dead = true;
            continue;  // the awaiting parent goes on at once
        }
        auto& p = top.promise();
        if (p.wait == WaitKind::Child) {
            e.stack.push_back(p.child);
            p.child = {};
            continue;  // a nested routine starts at once
        }
        break;
    }
    e.running = false;
    e.suspendPhase = phase_;
    e.waitSerial = ++waitSerial_;
    if (e.dead) anyDead_ = true;
    if (e.orphan) FreeOrphan(e.id);  // `e` is gone after this
}

void Engine::Kill(Entry& e) {
    if (e.running) {
        e.dead = true;  // destroyed once it suspends
        return;
    }
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
    e.dead = true;
    anyDead_ = true;
    byId_.erase(e.id);
}

void Engine::StopRoutine(uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    Kill(*it->second);
}

void Engine::StopRoutinesOf(Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->dead) Kill(*e);
    // Entries killed while running are cleaned up after they suspend.
    for (auto& e : entries_)
        if (e->owner == owner && e->running) e->owner = nullptr;
}

bool Engine::IsRunning(uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->dead;
}

size_t Engine::RoutineCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

bool Engine::CurrentTimer(const Timer& t) {
    const Entry* e = t.entry;
    return !e->dead && !e->running && e->waitSerial == t.serial && !e->stack.empty();
}

namespace {
// Waits looked at at the end of every frame rather than by time.
bool FrameWait(WaitKind w) { return w == WaitKind::EndOfFrame || w == WaitKind::Predicate || w == WaitKind::Clip; }

// Timer order: the earliest wake first, and among equal wakes the routine started first.
struct EarlierTimer {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.wake < b.wake || (a.wake == b.wake && a.id < b.id);
    }
};
}  // namespace

void Engine::ResumePhase(bool endOfFrame) {
    uint64_t phaseStart = ++phase_;
    // The routines due in this phase, in the order they were started (ids grow with it);
    // routines started or suspended during the phase wait for the next one.
    std::vector<Entry*>& due = due_;
    due.clear();
    if (endOfFrame) {
        if (frameWaiters_.empty()) return;
        due = frameWaiters_;
    } else {
        if (nextWake_ > time_ + kTimeEps) return;
        while (timersHead_ < timers_.size() && timers_[timersHead_].wake <= time_ + kTimeEps) {
            if (CurrentTimer(timers_[timersHead_])) due.push_back(timers_[timersHead_].entry);
            ++timersHead_;
        }
    }
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    due.erase(std::unique(due.begin(), due.end()), due.end());
    const uint64_t epoch = sceneEpoch_;
    // Index loop: a routine resumed here may start others, which never touch this list.
    for (size_t i = 0; i < due.size(); ++i) {
        Entry* e = due[i];
        if (e->dead || e->running || e->stack.empty() || e->suspendPhase >= phaseStart) continue;
        auto& p = e->stack.back().promise();
        bool ready = false;
        if (endOfFrame) {
            if (p.wait == WaitKind::EndOfFrame) ready = true;
            else if (p.wait == WaitKind::Predicate) ready = p.predicate && p.predicate();
            else if (p.wait == WaitKind::Clip) ready = !p.clip || !p.clip->isPlaying();
        } else {
            ready = p.wait == WaitKind::Seconds;
        }
        if (!ready) continue;
        Step(*e);
        if (sceneEpoch_ != epoch) return;  // the scene was destroyed by a routine
        if (e->dead) Kill(*e);
        else NoteWait(*e);
    }
}

void Engine::Compact() {
    // Ended routines leave the table (their timers and frame waits first); the notes on what
    // the next frames need are brought up to date, so the virtual clock can skip idle frames.
    if (anyDead_) {
        auto gone = [](const Entry* e) { return e->dead && !e->running; };
        DropSpentTimers();
        std::erase_if(timers_, [&](const Timer& t) { return gone(t.entry); });
        std::erase_if(frameWaiters_, gone);
        size_t out = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (gone(entries_[i].get())) continue;
            if (out != i) entries_[out] = std::move(entries_[i]);
            ++out;
        }
        entries_.resize(out);
        anyDead_ = false;
    }
    // Only those still waiting for a frame stay, once each (ResumePhase orders them).
    std::erase_if(frameWaiters_, [](const Entry* e) {
        return e->dead || e->stack.empty() || !FrameWait(e->stack.back().promise().wait);
    });
    std::sort(frameWaiters_.begin(), frameWaiters_.end());
    frameWaiters_.erase(std::unique(frameWaiters_.begin(), frameWaiters_.end()), frameWaiters_.end());
    eofWaiting_ = std::any_of(frameWaiters_.begin(), frameWaiters_.end(),
                              [](const Entry* e) { return e->stack.back().promise().wait == WaitKind::EndOfFrame; });
    NextWakeTime();
}

void Engine::NoteWait(Entry& e) {
    if (e.dead || e.stack.empty()) return;
    auto& p = e.stack.back().promise();
    Entry* self = &e;
    if (p.wait == WaitKind::Seconds) {
        // Most waits end after those already kept: the search lands near the end.
        const Timer t{p.wakeTime, e.id, e.waitSerial, self};
        timers_.insert(std::upper_bound(timers_.begin() + static_cast<std::ptrdiff_t>(timersHead_), timers_.end(), t,
                                        EarlierTimer{}),
                       t);
        nextWake_ = std::min(nextWake_, p.wakeTime);
    } else if (FrameWait(p.wait)) {
        if (frameWaiters_.empty() || frameWaiters_.back() != self) frameWaiters_.push_back(self);
        if (p.wait == WaitKind::EndOfFrame) eofWaiting_ = true;
    }
}

void Engine::DropSpentTimers() {
    timers_.erase(timers_.begin(), timers_.begin() + static_cast<std::ptrdiff_t>(timersHead_));
    timersHead_ = 0;
}

bool Engine::NeedsEveryFrame() const { return eofWaiting_; }

double Engine::NextWakeTime() {
    // Timers of routines since stopped or woken are dropped from the top as they surface.
    while (timersHead_ < timers_.size() && !CurrentTimer(timers_[timersHead_])) ++timersHead_;
    // The spent ones go a batch at a time.
    if (timersHead_ == timers_.size() || timersHead_ >= 64) DropSpentTimers();
    nextWake_ = timersHead_ == timers_.size() ? std::numeric_limits<double>::infinity() : timers_[timersHead_].wake;
    return nextWake_;
}

// ---------------------------------------------------------------- frames

void Engine::RunFrame(double dt) {
    ++frameCount_;
    deltaTime_ = dt;
    if (mode_ == ClockMode::Virtual) time_ = static_cast<double>(frameCount_) * frameStep;
    else time_ += dt;

    ResumePhase(false);
    // Clips advance after the routines, as in the engine's frame.
    auto playing = playing_;
    for (Animation* a : playing)
        if (std::find(playing_.begin(), playing_.end(), a) != playing_.end()) a->Advance(static_cast<float>(dt));
    if (onRender) onRender();
    ResumePhase(true);
    if (backKeyPressedThisFrame) {
        backKeyPressedThisFrame = false;
        ++inputVersion;
    }
    Compact();
}

void Engine::Advance(double seconds) {
    double target = time_ + seconds;
    const float dt = static_cast<float>(frameStep);
    while (time_ + kTimeEps < target) {
        if (reloadRequested || quitRequested) return;
        if (!NeedsEveryFrame()) {
            double next = NextWakeTime();
            // Frames before the next wake would do nothing but move clips: jump over them,
            // stopping short of the frame in which a clip ends (its waiters see it there).
            double until = std::min(next, target);
            auto lastIdle = static_cast<uint64_t>(std::ceil((until - kTimeEps) / frameStep));
            uint64_t idle = lastIdle > frameCount_ + 1 ? lastIdle - 1 - frameCount_ : 0;
            for (Animation* a : playing_) idle = a->FramesBeforeEnd(dt, idle);
            if (idle > 0) {
                for (Animation* a : playing_) a->SkipFrames(idle, dt);
                frameCount_ += idle;
                time_ = static_cast<double>(frameCount_) * frameStep;
            }
        }
        RunFrame(frameStep);
    }
}

// ---------------------------------------------------------------- clips

void Engine::SetPlaying(Animation* anim, bool playing) {
    auto it = std::find(playing_.begin(), playing_.end(), anim);
    if (playing && it == playing_.end()) playing_.push_back(anim);
    if (!playing && it != playing_.end()) playing_.erase(it);
}

void Engine::Forget(Animation* anim) {
    SetPlaying(anim, false);
    // Whoever waits for a clip that is gone waits no longer.
    for (auto& e : entries_)
        if (!e->stack.empty() && e->stack.back().promise().wait == WaitKind::Clip &&
            e->stack.back().promise().clip == anim)
            e->stack.back().promise().clip = nullptr;
}

// ---------------------------------------------------------------- clocks

int64_t Engine::LocalNowTicks() const {
    if (mode_ == ClockMode::Virtual)
        return localStartTicks_ + clockShiftTicks_ + static_cast<int64_t>(std::llround(time_ * kTicksPerSecond));
    return LocalTicks(std::chrono::system_clock::now());
}

// ---------------------------------------------------------------- facades

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return RangeDraw::Between(Engine::Get().rng(), minInclusive, maxExclusive - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Both ends included: draw on a fine integer grid over the closed range.
    float u = static_cast<float>(RangeDraw::Below(Engine::Get().rng(), (1u << 24) + 1)) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

void Debug::Log(std::string_view text) { Engine::Get().Trace("log", text); }

void Application::OpenURL(const std::string& url) {
    if (url.empty()) return;  // a build without that page
    Engine::Get().Trace("link", url);
    Engine::Get().backend().OpenURL(url);
}

void Application::Quit() { Engine::Get().quitRequested = true; }
void Application::ReloadScene() { Engine::Get().reloadRequested = true; }
std::string Application::platform() { return Engine::Get().backend().PlatformName(); }

}  // namespace engine
