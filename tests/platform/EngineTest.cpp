#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    int ticks = 0, enables = 0, disables = 0;
    std::vector<double> times;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    Routine Loop(double period) {
        while (true) {
            co_await WaitForSeconds{period};
            ++ticks;
            times.push_back(Time::time());
        }
    }
    Routine Nested(int& steps) {
        steps = 1;
        co_await Child(steps);
        steps += 10;
    }
    Routine Child(int& steps) {
        co_await WaitForSeconds{0.5};
        steps += 1;
    }
};

using Engine_ = EngineFixture;

TEST_F(Engine_, RoutineRunsAtOnceThenAtFrameGranularity) {
    auto* obj = Root().AddChild("o");
    auto* c = obj->AddComponent<Counter>();
    c->awoken = true;
    c->StartCoroutine(c->Loop(0.1));
    Wait(1.0);
    // 0.1 s at 60 frames a second resolves on the 6th frame after the wait began.
    ASSERT_GE(c->ticks, 9);
    EXPECT_LE(c->ticks, 10);
    EXPECT_NEAR(c->times[0], 0.1, 1.0 / 60 + 1e-9);
}

TEST_F(Engine_, HidingAnAncestorStopsRoutinesAndRunsHooks) {
    auto* panel = Root().AddChild("panel");
    auto* inner = panel->AddChild("inner");
    auto* c = inner->AddComponent<Counter>();
    c->awoken = true;
    c->StartCoroutine(c->Loop(0.1));
    panel->SetActive(false);
    EXPECT_EQ(c->disables, 1);
    EXPECT_FALSE(inner->activeInHierarchy());
    EXPECT_TRUE(inner->activeSelf());
    Wait(1.0);
    EXPECT_EQ(c->ticks, 0);
    // Starting while hidden is refused, as the engine does.
    EXPECT_FALSE(c->StartCoroutine(c->Loop(0.1)));
    panel->SetActive(true);
    EXPECT_EQ(c->enables, 1);
}

TEST_F(Engine_, AwaitingARoutineRunsItNested) {
    auto* c = Root().AddChild("o")->AddComponent<Counter>();
    int steps = 0;
    c->StartCoroutine(c->Nested(steps));
    EXPECT_EQ(steps, 1);
    Wait(0.6);
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(Engine_, SkippedFramesKeepTimingExact) {
    auto* c = Root().AddChild("o")->AddComponent<Counter>();
    c->StartCoroutine(c->Loop(0.5));
    Wait(3600);
    EXPECT_EQ(c->ticks, 7200);
}

// Routines due in one frame resume in the order they were started, however their waits were
// kept; a stopped routine's wait is spent, and one started again queues behind the others.
TEST_F(Engine_, DueRoutinesResumeInStartOrderAndStoppedOnesNever) {
    struct Logger : Behaviour {
        std::vector<std::pair<uint64_t, char>> log;
        Routine Loop(double period, char name) {
            while (true) {
                co_await WaitForSeconds{period};
                log.emplace_back(Engine::Get().frameCount(), name);
            }
        }
    };
    auto* l = Root().AddChild("o")->AddComponent<Logger>();
    l->StartCoroutine(l->Loop(0.5, 'a'));
    Coroutine b = l->StartCoroutine(l->Loop(0.25, 'b'));
    l->StartCoroutine(l->Loop(0.5, 'c'));
    l->StartCoroutine(l->Loop(1.0 / 3, 'd'));
    Wait(50);
    Engine::Get().StopRoutine(b.id);
    Wait(10);
    l->StartCoroutine(l->Loop(0.25, 'b'));
    Wait(40);
    std::map<char, int> count;
    for (size_t i = 0; i < l->log.size(); ++i) {
        const auto [frame, name] = l->log[i];
        ++count[name];
        if (name == 'b') {
            EXPECT_TRUE(frame <= 50 * 60 || frame > 60 * 60) << frame;
        }
        if (i == 0 || l->log[i - 1].first != frame) continue;
        // Within a frame: a, b, c, d while the first b runs; a, c, d, b after it was started again.
        const std::string order = frame <= 50 * 60 ? "abcd" : "acdb";
        EXPECT_LT(order.find(l->log[i - 1].second), order.find(name)) << frame;
    }
    EXPECT_EQ(count['a'], 200);
    EXPECT_EQ(count['c'], 200);
    EXPECT_EQ(count['b'], 200 + 160);
    EXPECT_EQ(count['d'], 300);
}

TEST_F(Engine_, ClipPlaysBackwardsAndStops) {
    auto* obj = Root().AddChild("o");
    auto* a = obj->AddComponent<Animation>();
    AnimationClip clip{"Fade", 1.0f, {{"", AnimationTrack::Property::Alpha, {{0, 0}, {1, 1}}}}};
    a->AddClip(clip);
    (*a)["Fade"]->time = 1;
    (*a)["Fade"]->speed = -2;
    a->Play("Fade");
    Wait(0.25);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(obj->groupAlpha, 0.5, 0.05);
    Wait(0.3);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FLOAT_EQ(obj->groupAlpha, 0);
}

struct ClipWatcher : Behaviour {
    uint64_t stoppedFrame = 0;
    // Polls every frame, as a loop over WaitForEndOfFrame does: no frame can be skipped.
    Routine Poll(Animation* a) {
        while (a->isPlaying()) co_await WaitForEndOfFrame{};
        stoppedFrame = Engine::Get().frameCount();
    }
    Routine Wait(Animation* a) {
        co_await WaitForClip{a};
        stoppedFrame = Engine::Get().frameCount();
    }
};

// Frames where only clips move are skipped; the clip must still end, and its waiter resume,
// on the very frame it would frame by frame, with the same pose wherever time is looked at.
TEST_F(Engine_, ClipWaitsSkipFramesWithoutMovingTheEnd) {
    struct Run {
        uint64_t stoppedFrame;
        float alphaMid;
    };
    auto run = [&](bool poll, float length, float speed) {
        Engine::Get().DestroyScene();
        auto* obj = Root().AddChild("o");
        auto* a = obj->AddComponent<Animation>();
        a->AddClip(AnimationClip{"Fade", length, {{"", AnimationTrack::Property::Alpha, {{0, 0}, {length, 1}}}}});
        (*a)["Fade"]->speed = speed;
        auto* w = obj->AddComponent<ClipWatcher>();
        const uint64_t start = Engine::Get().frameCount();
        a->Play("Fade");
        w->StartCoroutine(poll ? w->Poll(a) : w->Wait(a));
        Wait(length / speed / 3);
        float mid = obj->groupAlpha;
        Wait(length / speed * 2);
        return Run{w->stoppedFrame - start, mid};
    };
    for (auto [length, speed] : {std::pair{0.7f, 1.3f}, {1.0f, 1.0f}, {2.35f, 0.37f}, {0.01f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "length " << length << " speed " << speed);
        Run polled = run(true, length, speed);
        Run waited = run(false, length, speed);
        EXPECT_GT(polled.stoppedFrame, 0u);
        EXPECT_LT(polled.stoppedFrame, 1u << 20);
        EXPECT_EQ(waited.stoppedFrame, polled.stoppedFrame);
        EXPECT_EQ(waited.alphaMid, polled.alphaMid);
    }
}

TEST_F(Engine_, RandomRangesFollowTheEngine) {
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawMax |= v == 3;
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawMax);
}

struct Target : Behaviour {
    int got = 0;
    float f = 0;
    std::string s;
    Text* label = nullptr;
    std::vector<GameObject*> pages;
    void Set(int v, float x, const std::string& t) {
        got = v;
        f = x;
        s = t;
    }
    void Key(int k) { got = k; }
    void Count(std::uint8_t n) { got = n; }
};

TEST_F(Engine_, RegistryRefusesNumbersOutsideTheParameter) {
    auto& reg = Registry::Get();
    reg.Clear();
    auto* t = Root().AddChild("t")->AddComponent<Target>();
    reg.Method("Target", -1, "Key", t, &Target::Key);
    reg.Method("Target", -1, "Count", t, &Target::Count);
    struct Case {
        const char* call;
        bool ok;
        int got;
    } cases[] = {
        {"Target.Key(2)", true, 2},
        {"Target.Key(-2147483648)", true, -2147483648},
        {"Target.Key(4294967298)", false, 0},            // would be key 2 if narrowed
        {"Target.Key(99999999999999999999)", false, 0},  // past 64 bits too
        {"Target.Count(255)", true, 255},
        {"Target.Count(256)", false, 0},
        {"Target.Count(-1)", false, 0},
    };
    for (auto& c : cases) {
        t->got = 0;
        std::string err = reg.Invoke(c.call);
        EXPECT_EQ(err.empty(), c.ok) << c.call << ": " << err;
        EXPECT_EQ(t->got, c.got) << c.call;
    }
    reg.Clear();
}

TEST_F(Engine_, RegistryParsesCallsAndRefusesUnknownOnes) {
    auto& reg = Registry::Get();
    reg.Clear();
    auto* t = Root().AddChild("t")->AddComponent<Target>();
    reg.Method("Target", 3, "Set", t, &Target::Set);
    reg.FieldSlot("Target", 3, "label", t->label);
    reg.FieldList("Target", 3, "pages", t->pages);
    EXPECT_EQ(reg.Invoke("Target[3].Set(7, 2.5, \"a, (b)\")"), "");
    EXPECT_EQ(t->got, 7);
    EXPECT_FLOAT_EQ(t->f, 2.5f);
    EXPECT_EQ(t->s, "a, (b)");
    for (const char* bad : {"Target[2].Set(1, 1, \"x\")", "Target[3].Nope()", "Target[3].Set(1)",
                            "Target[3].Set(\"x\", 1, \"y\")", "Target[3.Set()", "Target[3].Set(1, 2, \"x\") extra"})
        EXPECT_NE(reg.Invoke(bad), "") << bad;

    auto* labelObj = Root().AddChild("label");
    labelObj->AddComponent<Text>()->text = "hi";
    int element;
    std::string err;
    auto* f = reg.FindField("Target[3].label", &element, &err);
    ASSERT_NE(f, nullptr) << err;
    EXPECT_TRUE(f->bind(labelObj, element));
    EXPECT_EQ(f->query(element), "hi");
    auto* list = reg.FindField("Target[3].pages[2]", &element, &err);
    ASSERT_NE(list, nullptr) << err;
    EXPECT_TRUE(list->bind(labelObj, element));
    EXPECT_EQ(t->pages.size(), 3u);
    EXPECT_EQ(reg.FindField("Target[3].pages", &element, &err), nullptr);
    reg.Clear();
}

}  // namespace
