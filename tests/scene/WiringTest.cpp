#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/NullBackend.h"
#include "platform/Registry.h"
#include "scene/Game.h"
#include "scene/LayoutLoader.h"
#include "scene/SceneContext.h"
#include "support/EngineFixture.h"
#include "ui/MessageManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A game data folder like the real one whose layouts can be broken: everything else links back.
class BrokenResources : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::string(METRO_BINARY_DIR) + "/test-data/wiring." + info->name();
        fs::remove_all(root);
        fs::create_directories(root + "/res");
        fs::create_directories(root + "/save");
        for (auto& e : fs::directory_iterator(METRO_SOURCE_DATA_DIR)) {
            if (e.path().filename() == "layouts")
                fs::copy(e.path(), root + "/res/layouts", fs::copy_options::recursive);
            else fs::create_directory_symlink(e.path(), root + "/res/" + e.path().filename().string());
        }
    }
    void TearDown() override {
        engine::Engine::Get().DestroyScene();
        engine::Registry::Get().Clear();
        fs::remove_all(root);
    }
    std::string Layout(const std::string& name) { return root + "/res/layouts/" + name; }
    void Edit(const std::string& name, const std::function<void(json&)>& change) {
        json j = json::parse(std::ifstream(Layout(name)));
        change(j);
        std::ofstream(Layout(name)) << j.dump(1);
    }
    // The start-up refusal, or "" when the game started.
    std::string Boot() {
        Game::Options opt;
        opt.backend = &backend;
        opt.dataDir = root + "/save";
        opt.resourceDir = root + "/res";
        try {
            game.Boot(opt);
        } catch (const Game::StartError& e) {
            return e.what();
        }
        return "";
    }

    std::string root;
    engine::NullBackend backend;
    Game game;
};

// Every kind of broken layout stops the start, and the refusal names the file and the node.
TEST_F(BrokenResources, RefusesToStartNamingFileAndNode) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"misspelt handler key",
         [&] {
             Edit("85_exit.json", [](json& j) { j["nodes"][0]["button"] = {{"onclick", "button_Exit.PressKey(1)"}}; });
         },
         {"85_exit.json:Scene/Canvas/", "unknown key 'onclick' in button"}},
        {"wrong type",
         [&] { Edit("85_exit.json", [](json& j) { j["nodes"][0]["rect"]["size"] = "big"; }); },
         {"85_exit.json:Scene/Canvas/", "rect.size must be two numbers"}},
        {"unknown node key",
         [&] { Edit("90_messages.json", [](json& j) { j["nodes"][0]["colour"] = "#FFFFFFFF"; }); },
         {"90_messages.json:Scene/Canvas/", "unknown key 'colour'"}},
        {"emptied message layout",
         [&] { std::ofstream(Layout("90_messages.json")) << ""; },
         {"90_messages.json: is empty", "no layout binds MessageManager._Message"}},
        {"emptied layer layout",
         [&] { std::ofstream(Layout("00_layers.json")) << "\n"; },
         {"00_layers.json: is empty"}},
        {"layout without nodes",
         [&] { std::ofstream(Layout("20_crowd.json")) << R"({"parent": "Layers/Station"})"; },
         {"20_crowd.json: has no nodes"}},
        {"missing layout file", [&] { fs::remove(Layout("85_exit.json")); }, {"no layout binds button_Exit._Exit"}},
    };
    for (auto& c : cases) {
        fs::remove_all(Layout(""));
        fs::copy(std::string(METRO_SOURCE_DATA_DIR) + "/layouts", Layout(""), fs::copy_options::recursive);
        c.breakIt();
        const std::string refusal = Boot();
        ASSERT_NE(refusal, "") << c.what << ": the game started";
        for (auto& s : c.said) EXPECT_NE(refusal.find(s), std::string::npos) << c.what << ": " << refusal;
        engine::Engine::Get().DestroyScene();
    }
}

TEST_F(BrokenResources, UntouchedCopyStarts) { EXPECT_EQ(Boot(), ""); }

using LayoutRepeat = EngineFixture;

// A repeat inside a repeat builds every combination, each with both indices.
TEST_F(LayoutRepeat, NestedRepeatUsesBothIndices) {
    engine::Registry reg;
    LayoutLoader loader(reg);
    json node = json::parse(R"({"repeat": 2, "name": "Row{i}", "children": [
        {"repeat": 3, "index": "j", "name": "Cell{i}.{j1}", "children": [{"name": "Inner{i}{j}"}]}]})");
    engine::GameObject* canvas = Root().AddChild("Canvas");
    loader.Build(node, canvas, "test");
    EXPECT_TRUE(loader.errors().empty());
    ASSERT_EQ(canvas->children().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* row = canvas->Find("Row" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->children().size(), 3u);
        for (int j = 0; j < 3; ++j) {
            const std::string cell = "Cell" + std::to_string(i) + "." + std::to_string(j + 1);
            EXPECT_NE(row->Find(cell + "/Inner" + std::to_string(i) + std::to_string(j)), nullptr) << cell;
        }
    }
}

// A repeat over a list makes one copy per entry; "{i.key}" alone takes the entry's value as it
// is (a number for a position, a list for an inner repeat), inside a text it is written out.
TEST_F(LayoutRepeat, RepeatOverAListUsesTheEntries) {
    engine::Registry reg;
    LayoutLoader loader(reg);
    json node = json::parse(R"({"repeat": [{"title": "A", "x": 10, "cells": [{"n": 1}, {"n": 2}]},
                                           {"title": "B", "x": -5, "cells": []}],
        "name": "Panel{i}", "rect": {"pos": ["{i.x}", 0]}, "text": "{i.title}: {i.x}",
        "children": [{"repeat": "{i.cells}", "index": "c", "name": "Cell{c}-{c.n}"}]})");
    engine::GameObject* canvas = Root().AddChild("Canvas");
    loader.Build(node, canvas, "test");
    EXPECT_TRUE(loader.errors().empty());
    auto* a = canvas->Find("Panel0");
    auto* b = canvas->Find("Panel1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rect.anchoredPosition.x, 10);
    EXPECT_EQ(b->rect.anchoredPosition.x, -5);
    EXPECT_EQ(a->GetComponent<engine::Text>()->text, "A: 10");
    EXPECT_NE(a->Find("Cell1-2"), nullptr);
    EXPECT_TRUE(b->children().empty());
}

// A manager a link needs that the scene does not have is a fault naming the reference.
TEST(SceneWiring, MissingManagerIsNamed) {
    SceneContext ctx;
    EXPECT_EQ(ctx.Need<MessageManager>("PlayManager.messageManager"), nullptr);
    ASSERT_EQ(ctx.problems.size(), 1u);
    EXPECT_NE(ctx.problems[0].find("PlayManager.messageManager"), std::string::npos);
}

}  // namespace
