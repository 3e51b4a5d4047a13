#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ClassStatics.h"
#include "platform/Engine.h"
#include "platform/NullBackend.h"
#include "platform/Registry.h"
#include "scene/Game.h"
#include "support/ToastLog.h"

// The whole game scene on the virtual clock, in a fresh data folder per test.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::string(METRO_BINARY_DIR) + "/test-data/" + info->test_suite_name() + "." + info->name();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Engine::Get().trace = [this](std::string_view kind, std::string_view text) {
            traces.push_back(std::string(kind) + ": " + std::string(text));
        };
        // Each test is a new process of the game: nothing class-wide carries over from the last.
        engine::ClassStatics::ResetAll();
        Boot();
    }
    void TearDown() override {
        engine::Engine::Get().DestroyScene();
        engine::Engine::Get().trace = nullptr;
        engine::Registry::Get().Clear();
    }
    // Starts (or restarts, keeping the data folder) the game.
    void Boot() {
        Game::Options opt;
        opt.backend = &backend;
        opt.dataDir = dataDir;
        opt.resourceDir = Game::DefaultResourceDir();
        opt.seed = seed;
        opt.localStartTicks = startTicks;
        game.Boot(opt);
    }
    void Wait(double seconds) {
        engine::Engine::Get().Advance(seconds);
        game.HandleRequests();
    }
    // Runs a registered handler, failing the test on an unknown one.
    void Call(const std::string& expr) {
        std::string err = engine::Registry::Get().Invoke(expr);
        ASSERT_EQ(err, "") << expr;
    }
    std::string Query(const std::string& ref) {
        int element;
        std::string err;
        auto* f = engine::Registry::Get().FindField(ref, &element, &err);
        if (!f) {
            ADD_FAILURE() << err;
            return {};
        }
        return f->query(element);
    }
    // The scene's component T on "Managers/<name>"; null (and a failure) when there is none.
    template <class T>
    T* Manager(const std::string& name) {
        engine::GameObject* o = engine::Engine::Get().root().Find("Managers/" + name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) ADD_FAILURE() << "no " << name << " among the managers";
        return c;
    }
    // Every toast shown so far, in order.
    std::vector<std::string> Toasts() const { return ToastLog::Of(traces); }
    std::string LastToast() const { return ToastLog::LastOf(traces); }

    engine::NullBackend backend;
    Game game;
    std::string dataDir;
    uint32_t seed = 1;
    int64_t startTicks = engine::TicksFromCivil(2026, 1, 1, 12, 0, 0);
    std::vector<std::string> traces;
};
