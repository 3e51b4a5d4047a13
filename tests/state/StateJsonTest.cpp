// The JSON form of the save files: exact values both ways, strict about what it reads.
#include <gtest/gtest.h>

#include <cmath>

#include "SampleStates.h"
#include "state/StateJson.h"
#include "state/nrbf/NrbfWriter.h"

namespace {

TEST(StateJson, RoundTripKeepsEveryValueExactly) {
    SampleState s = LateGameState();
    s.general->eventData = nullptr;
    s.lines[4]->installed = std::nullopt;
    s.lines[5] = nullptr;
    const std::string text = StateJson::DumpText(*s.general, s.lines);
    // Integers are written as integers, not floats, to the last digit.
    EXPECT_NE(text.find("\"moneyHigh\": 18446744073709551615"), std::string::npos);
    EXPECT_NE(text.find("\"valuePoint\": -2147483648"), std::string::npos);
    EXPECT_NE(
        text.find("\"recentConnectedTime\": {\n        \"ticks\": 639028223999999999,\n        \"kind\": \"local\""),
        std::string::npos);

    StateJson::State back = StateJson::LoadText(text);
    EXPECT_EQ(StateJson::DumpText(*back.general, back.lines), text);
    EXPECT_EQ(back.general->eventData, nullptr);
    EXPECT_EQ(back.lines[5], nullptr);
    EXPECT_EQ(nrbf::NrbfWriter::Write(*back.general), nrbf::NrbfWriter::Write(*s.general));
    EXPECT_EQ(nrbf::NrbfWriter::Write(back.lines), nrbf::NrbfWriter::Write(s.lines));
}

TEST(StateJson, FloatsJsonCannotHoldAreNamed) {
    GeneralData g;
    for (float f : {std::nanf(""), INFINITY, -INFINITY, 0.1f, -0.0f}) {
        g.settingData->soundVolume = f;
        auto back = StateJson::GeneralFromJson(StateJson::Json::parse(StateJson::ToJson(g).dump()));
        if (std::isnan(f)) EXPECT_TRUE(std::isnan(back->settingData->soundVolume));
        else EXPECT_EQ(back->settingData->soundVolume, f);
    }
}

TEST(StateJson, RefusesDocumentsThatAreNotASaveNamingThePlace) {
    const StateJson::Json good = StateJson::Dump(GeneralData(), SampleLines(2));
    struct Case {
        const char* name;
        std::function<void(StateJson::Json&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"missing record field", [](auto& j) { j["general"]["myAssetData"].erase("moneyLow"); },
         "general.myAssetData.moneyLow: missing"},
        {"unknown field", [](auto& j) { j["general"]["levelData"]["bonus"] = 1; },
         "general.levelData.bonus: no such field in LevelData"},
        {"unknown part", [](auto& j) { j["extra"] = 1; }, "extra: no such part"},
        {"float for an integer", [](auto& j) { j["general"]["levelData"]["level"] = 1.5; },
         "general.levelData.level: expected an integer"},
        {"int out of range", [](auto& j) { j["general"]["levelData"]["exp"] = 2147483648LL; },
         "general.levelData.exp: expected an integer"},
        {"negative ulong", [](auto& j) { j["general"]["myAssetData"]["moneyLow"] = -1; },
         "moneyLow: expected an integer from 0"},
        {"text for a bool", [](auto& j) { j["general"]["eventData"]["isSurveyed"] = "yes"; },
         "isSurveyed: expected true or false"},
        {"number for a text", [](auto& j) { j["general"]["rentData"]["waitingRentNames"][2] = 7; },
         "waitingRentNames[2]: expected a text or null"},
        {"bad array element", [](auto& j) { j["lines"][1]["hasStation"][3] = 1; },
         "lines[1].hasStation[3]: expected true or false"},
        {"unknown date kind", [](auto& j) { j["general"]["playData"]["recentConnectedTime"]["kind"] = "kst"; },
         "recentConnectedTime.kind"},
        {"date out of range",
         [](auto& j) { j["general"]["playData"]["recentConnectedTime"]["ticks"] = 3155378976000000000ULL; },
         "recentConnectedTime.ticks"},
        {"lines not an array", [](auto& j) { j["lines"] = StateJson::Json::object(); }, "lines: expected an array"},
        {"record not an object", [](auto& j) { j["general"]["bankData"] = 5; },
         "general.bankData: expected an object for BankData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateJson::Json j = good;
        c.change(j);
        try {
            StateJson::Load(j);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(StateJson::LoadText("{\"general\": "), std::runtime_error);
    EXPECT_NO_THROW(StateJson::Load(good));
}

}  // namespace
