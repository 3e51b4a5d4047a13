#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/NullBackend.h"

// A fresh engine on the virtual clock for each test, with what the player is told collected.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Init(engine::ClockMode::Virtual, &backend, "", METRO_SOURCE_DATA_DIR, 1,
                                   engine::TicksFromCivil(2026, 1, 1, 12, 0, 0));
        engine::Engine::Get().trace = [this](std::string_view kind, std::string_view text) {
            traces.push_back(std::string(kind) + ": " + std::string(text));
        };
    }
    void TearDown() override {
        engine::Engine::Get().DestroyScene();
        engine::Engine::Get().trace = nullptr;
    }
    void Wait(double seconds) { engine::Engine::Get().Advance(seconds); }
    engine::GameObject& Root() { return engine::Engine::Get().root(); }

    engine::NullBackend backend;
    std::vector<std::string> traces;
};
