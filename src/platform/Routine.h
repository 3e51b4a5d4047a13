#pragma once
#include <exception>
#include <functional>
#include <utility>
#include "platform/Compat.h"  // coroutine

namespace engine {

// What a suspended routine is waiting for.
enum class WaitKind { None, Seconds, EndOfFrame, Child, Predicate, Clip };

class Animation;

// A timed routine: a C++ coroutine that the scheduler resumes when its wait is over.
// Write `co_await WaitForSeconds{0.1f};` or `co_await WaitForEndOfFrame{};` inside it,
// and start it through Behaviour::StartCoroutine.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;                        // for Seconds
        std::coroutine_handle<promise_type> child;  // for Child
        std::function<bool()> predicate;            // for Predicate: resume once it is true
        const Animation* clip = nullptr;            // for Clip: resume once it stopped playing
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Current game time in seconds, as the scheduler sees it (defined in Time.cpp).
double CurrentTimeForWaits();

// Waits the given number of game seconds; resumes on the first frame at or after that time.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Seconds;
        h.promise().wakeTime = CurrentTimeForWaits() + seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame (after drawing).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Waits until an animation has stopped playing, looked at now and then at the end of every
// frame, like polling it each frame; the scheduler knows what it waits for, so the virtual
// clock can skip the frames in between. A null animation never waits.
struct WaitForClip {
    const Animation* animation;
    bool await_ready() const noexcept;  // defined in Animation.cpp
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Clip;
        h.promise().clip = animation;
    }
    void await_resume() const noexcept {}
};

// Waits until a condition holds; checked at the end of each frame in which input changed
// or time passed. Used where the engine would poll every frame (the back key watch).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Predicate;
        h.promise().predicate = condition;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
