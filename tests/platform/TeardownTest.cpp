// Routines stopped, failing or outlived by their scene, and sounds outlived by their source:
// none of it may touch a destroyed object (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Worker : Behaviour {
    int before = 0, after = 0;
    Routine StopsItself(int how) {
        ++before;
        co_await WaitForSeconds{0.1};
        if (how == 0) StopAllCoroutines();
        else if (how == 1) gameObject->SetActive(false);
        else if (how == 2) Engine::Get().DestroyScene();  // `this` is gone from here on
        co_await WaitForSeconds{0.1};
        ++after;
    }
    Routine Throws() {
        co_await WaitForSeconds{0.1};
        throw std::runtime_error("broken loop");
    }
    Routine AwaitsThrowing() {
        co_await Throws();
        ++after;
    }
    Routine Ticks() {
        while (true) {
            co_await WaitForSeconds{0.1};
            ++after;
        }
    }
    // Starts a nested routine that takes the whole scene down while both run.
    Routine StartsDestroyer() {
        StartCoroutine(StopsItselfAtOnce());
        co_await WaitForSeconds{0.1};
    }
    Routine StopsItselfAtOnce() {
        Engine::Get().DestroyScene();
        co_await WaitForEndOfFrame{};
    }
};

using Teardown = EngineFixture;

TEST_F(Teardown, RoutineStoppedFromInsideNeverResumes) {
    for (int how : {0, 1, 2}) {
        Engine::Get().DestroyScene();
        auto* w = Root().AddChild("w")->AddComponent<Worker>();
        int after = -1;
        w->StartCoroutine(w->StopsItself(how));
        Wait(0.5);
        if (how != 2) after = w->after;
        EXPECT_NE(after, 1) << how;
        EXPECT_EQ(Engine::Get().RoutineCount(), 0u) << how;
        // The engine goes on: a new routine in the (possibly new) scene runs.
        auto* next = Root().AddChild("n")->AddComponent<Worker>();
        next->StartCoroutine(next->Ticks());
        Wait(0.35);
        EXPECT_EQ(next->after, 3) << how;
    }
}

TEST_F(Teardown, ExceptionStopsOnlyItsRoutineAndIsLogged) {
    auto* w = Root().AddChild("w")->AddComponent<Worker>();
    auto* other = Root().AddChild("o")->AddComponent<Worker>();
    w->StartCoroutine(w->Throws());
    w->StartCoroutine(w->AwaitsThrowing());
    other->StartCoroutine(other->Ticks());
    Wait(0.55);
    EXPECT_EQ(w->after, 0);  // the awaiting parent stops with its child
    EXPECT_EQ(other->after, 5);
    EXPECT_EQ(Engine::Get().RoutineCount(), 1u);
    int logged = 0;
    for (auto& t : traces) logged += t == "log: routine stopped by an error: broken loop";
    EXPECT_EQ(logged, 2);
}

TEST_F(Teardown, SceneDestroyedInsideNestedRoutines) {
    auto* w = Root().AddChild("w")->AddComponent<Worker>();
    w->StartCoroutine(w->Ticks());
    // At start (inside StartRoutine) ...
    w->StartCoroutine(w->StartsDestroyer());
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
    EXPECT_TRUE(Root().children().empty());
    // ... and from a routine resumed by a frame.
    auto* v = Root().AddChild("v")->AddComponent<Worker>();
    v->StartCoroutine(v->StopsItself(2));
    auto* bystander = Root().AddChild("b")->AddComponent<Worker>();
    bystander->StartCoroutine(bystander->Ticks());
    Wait(0.5);
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

// Remembers which sources are sounding, as a mixer's channel table does.
struct ChannelBackend : NullBackend {
    std::set<AudioSource*> sounding;
    void PlaySound(AudioSource& s, const std::string& clip, bool oneShot) override {
        NullBackend::PlaySound(s, clip, oneShot);
        sounding.insert(&s);
    }
    void StopSound(AudioSource& s) override { sounding.erase(&s); }
};

TEST_F(Teardown, SoundsStopWithTheirSourcesOnReloadAndRelaunch) {
    ChannelBackend channels;
    Engine::Get().Init(ClockMode::Virtual, &channels, "", METRO_SOURCE_DATA_DIR, 1, 0);
    for (int relaunch : {0, 1}) {
        auto* a = Root().AddChild("music")->AddComponent<AudioSource>();
        a->clip = "touch.wav";
        a->loop = true;
        a->Play();
        Root().AddChild("panel")->AddChild("click")->AddComponent<AudioSource>()->PlayOneShot("click.wav");
        ASSERT_EQ(channels.sounding.size(), 2u);
        if (relaunch) Engine::Get().Relaunch(10);
        else Engine::Get().DestroyScene();
        EXPECT_TRUE(channels.sounding.empty()) << relaunch;
    }
    Engine::Get().DestroyScene();
    Engine::Get().Init(ClockMode::Virtual, &backend, "", METRO_SOURCE_DATA_DIR, 1, 0);
}

TEST_F(Teardown, RelaunchRestartsTheGameClockAndKeepsTheWallClock) {
    Wait(100);
    int64_t before = Engine::Get().LocalNowTicks();
    Engine::Get().Relaunch(3600);
    EXPECT_EQ(Engine::Get().time(), 0);
    EXPECT_EQ(Engine::Get().frameCount(), 0u);
    EXPECT_EQ(Engine::Get().LocalNowTicks() - before, 3600LL * 10'000'000);
}

}  // namespace
