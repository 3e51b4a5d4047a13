#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cloud/CloudSlotCheck.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "network/LineCollection.h"
#include "network/LineDataManager.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "state/DataManager.h"
#include "state/ProtectedPrefs.h"
#include "state/SaveFiles.h"
#include "state/StateSettings.h"
#include "support/GameFixture.h"

namespace {

// A first start over a preference store of an old version, written before the game starts.
class LegacyConversionTest : public GameFixture {
protected:
    void StartOver(const nlohmann::json& prefs) {
        engine::Engine::Get().DestroyScene();
        engine::Registry::Get().Clear();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir + "/prefs.json") << prefs.dump();
        Boot();
    }
    // A protected entry as the old versions signed it; `alter` spoils its check text.
    static void Protected(nlohmann::json& prefs, const std::string& key, const nlohmann::json& value, int usedKey,
                          bool alter = false) {
        const StateSettings s = StateSettings::Load(Game::DefaultResourceDir() + "/state.json");
        ProtectedPrefs::SetKeys(s.integrityKeys, s.privateText);
        const bool isInt = value.is_number_integer();
        std::string check = ProtectedPrefs::CheckText(
            isInt ? "int" : "string", isInt ? std::to_string(value.get<int>()) : value.get<std::string>(), usedKey);
        if (alter) check[0] = check[0] == 'a' ? 'b' : 'a';
        prefs[key] = value;
        prefs[key + "_used_key"] = usedKey;
        prefs[key + "_encryption_check"] = check;
    }
    LineData& Line(size_t p) { return *LineManager::instance->lineCollections[p]->lineData; }
    // A copy: the assembled record goes when its pointer does, the sub-records it shares stay.
    GeneralData G() { return *DataManager::instance->AssembleGeneralData(); }
    static std::vector<int> Owned(const NullableArray<bool>& a) {
        std::vector<int> out;
        for (size_t i = 0; a && i < a->size(); ++i)
            if ((*a)[i]) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(LegacyConversionTest, AnEmptyStoreGivesTheFirstStartItsOldDefaultsAndSaves) {
    const GeneralData g = G();
    EXPECT_EQ(Owned(Line(0).hasStation), (std::vector<int>{24, 33, 75}));
    EXPECT_EQ(Owned(Line(0).sectionExpanded), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Line(0).limitTrain, 10);
    for (size_t p = 1; p < 26; ++p) EXPECT_EQ(Line(p).limitTrain, 0) << p;
    EXPECT_EQ(g.companyData->reputationTotalValue, 500);
    EXPECT_EQ(g.rentData->quickRentCoolTime, 0);
    for (auto& n : *g.rentData->waitingRentNames) EXPECT_EQ(n, std::string());
    EXPECT_EQ(g.myAssetData->numOfStations, 3);
    EXPECT_EQ(g.myAssetData->passengersLow, 1u);
    EXPECT_EQ(g.myAssetData->passengersLimitLow, 100u);
    EXPECT_TRUE(g.playData->isConverted);
    EXPECT_TRUE(g.playData->isRevised);  // no trains: nothing to revise
    auto saved = SaveFiles(dataDir).LoadGeneral();
    ASSERT_TRUE(saved.data);
    EXPECT_TRUE(saved.data->playData->isConverted);
    EXPECT_EQ(saved.data->companyData->reputationTotalValue, 500);
    // As converted; the company's start step then works out 105 % from the 500 points.
    EXPECT_EQ(saved.data->companyData->additionalPercentage, 100);
}

TEST_F(LegacyConversionTest, OldEntriesFillTheRecordsAndAlteredCheckTextsGiveDefaults) {
    nlohmann::json prefs = nlohmann::json::object();
    Protected(prefs, "Now_Money_enc", "123456789", 2);
    Protected(prefs, "Now_Money2_enc", "7", 4);
    Protected(prefs, "Passengers_enc", "5000", 0);
    Protected(prefs, "Passengers_limit_enc", "90000", 1, /*alter=*/true);
    Protected(prefs, "NumOfStations_enc", 40, 3);
    Protected(prefs, "vP_ValuePoint_enc", 12, 9);  // no such key number: not trusted
    Protected(prefs, "notTutorialPlayed", "False", 1);
    Protected(prefs, "numofTrain_Dg[0]", 6, 0);
    Protected(prefs, "bool_stationsBD3", 1, 2);
    Protected(prefs, "ConnectSuInBD_bool", 1, 3);
    Protected(prefs, "expandTrainCompChecked", "TRUE", 0);
    prefs["Rep_Totalvalue"] = 1234;
    prefs["NumOfTrain_2"] = 3;  // line 1 without trains: the revision leaves the state alone
    prefs["1_6"] = 2;
    prefs["Length_B2[3]"] = 1;
    prefs["Bool_jegi"] = 1;
    prefs["Bool_sinsul_2"] = 1;
    prefs["bool_stations6[38]"] = 1;
    prefs["Bool_Expand1_3"] = 1;
    prefs["Connect3_Bool_case2"] = 1;
    prefs["ScreenB1_bool_1"] = 1;
    prefs["PRICE2"] = "4500";
    prefs["Name2"] = "편의점";
    prefs["SavedMoney[1]"] = "100000";
    prefs["registered[1]"] = 1;
    prefs["numofDrivers[10]"] = 4;
    prefs["soundVolume"] = 0.25;
    prefs["Bool_peace"] = "false";
    prefs["isRecommended"] = 1;
    StartOver(prefs);
    const GeneralData g = G();
    EXPECT_EQ(g.myAssetData->moneyLow, 123456789u);
    EXPECT_EQ(g.myAssetData->moneyHigh, 7u);
    EXPECT_EQ(g.myAssetData->passengersLow, 5000u);
    EXPECT_EQ(g.myAssetData->passengersLimitLow, 100u);  // altered: the default
    EXPECT_EQ(g.myAssetData->numOfStations, 40);
    EXPECT_EQ(g.companyData->valuePoint, 0);
    EXPECT_EQ(g.companyData->reputationTotalValue, 1234);
    EXPECT_FALSE(g.playData->notTutorialPlayed);
    EXPECT_TRUE(g.compensationData->expandTrainChecked);
    EXPECT_EQ(Line(1).numOfTrain, 3);
    EXPECT_EQ((*Line(0).trainExpandStatus)[1], 2);
    EXPECT_EQ((*Line(10).trainExpandStatus)[3], 1);
    EXPECT_EQ(Line(15).numOfTrain, 6);
    EXPECT_EQ(Owned(Line(0).hasStation), (std::vector<int>{24, 25, 33, 75}));
    EXPECT_EQ(Owned(Line(1).hasStation), (std::vector<int>{0}));
    // The old line 6 kept its first station last: slot 38 moves to the front.
    const std::vector<int> line6 = Line(5).hasStation->size() > 39 ? std::vector<int>{0, 39} : std::vector<int>{0};
    EXPECT_EQ(Owned(Line(5).hasStation), line6);
    EXPECT_EQ(Owned(Line(18).hasStation), (std::vector<int>{3}));
    EXPECT_EQ(Owned(Line(0).sectionExpanded), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(Owned(Line(2).connected), (std::vector<int>{1}));
    EXPECT_EQ(Owned(Line(9).installed), (std::vector<int>{0}));
    EXPECT_EQ(Owned(Line(20).connected), (std::vector<int>{0}));
    EXPECT_EQ(Line(14).hasStation->size(), 23u);
    // The old second slot's application; the waiting list closes its gaps at start.
    EXPECT_EQ((*g.rentData->waitingRentTimeMoney)[0], 4500u);
    EXPECT_EQ((*g.rentData->waitingRentNames)[0], std::string("편의점"));
    EXPECT_EQ(g.rentData->checkEmpty, 1);
    EXPECT_EQ((*g.bankData->savedMoneyNormal)[1], 100000u);
    EXPECT_TRUE((*g.bankData->isRegisteredNormal)[1]);
    EXPECT_EQ((*g.driverData->numOfDrivers)[10], 4);
    EXPECT_FLOAT_EQ(g.settingData->soundVolume, 0.25f);
    EXPECT_FALSE(g.settingData->peaceEventGameActive);
    EXPECT_TRUE(g.eventData->isRecommended);
}

TEST_F(LegacyConversionTest, AnAlteredProtectedMoneyEntryConvertsAsZero) {
    nlohmann::json prefs = nlohmann::json::object();
    Protected(prefs, "Now_Money_enc", "999999", 1, /*alter=*/true);
    prefs["Now_Money2_enc"] = "5";  // no check text at all
    StartOver(prefs);
    EXPECT_EQ(G().myAssetData->moneyLow, 0u);
    EXPECT_EQ(G().myAssetData->moneyHigh, 0u);
}

TEST_F(LegacyConversionTest, ASecondStartConvertsNothing) {
    engine::Engine::Get().prefs().SetInt("Rep_Totalvalue", 900);
    engine::Engine::Get().prefs().SetInt("NumOfTrain_1", 4);
    Boot();
    EXPECT_EQ(G().companyData->reputationTotalValue, 500);
    EXPECT_EQ(Line(0).numOfTrain, 0);
}

TEST_F(LegacyConversionTest, OldValuesOutOfTheGamesRangeAreBroughtIntoItAndLogged) {
    nlohmann::json prefs = nlohmann::json::object();
    Protected(prefs, "Time_Per_Money_enc", "18446744073709551615", 1);
    Protected(prefs, "Now_Money_enc", "10000000000000005", 2);
    Protected(prefs, "Now_Money2_enc", "2", 3);
    Protected(prefs, "NumOfStations_enc", -7, 0);
    Protected(prefs, "numofTrain_Dg[1]", -5, 4);
    prefs["numofDrivers[2]"] = -2;
    prefs["NumofRedCard"] = -3;
    prefs["limit_train_1"] = -1;
    prefs["Playtime_minute"] = 75;
    traces.clear();
    StartOver(prefs);
    const GeneralData g = G();
    EXPECT_EQ(g.myAssetData->timePerEarningLow, 6'744'073'709'551'615u);
    EXPECT_EQ(g.myAssetData->timePerEarningHigh, 1844u);
    EXPECT_EQ(g.myAssetData->moneyLow, 5u);
    EXPECT_EQ(g.myAssetData->moneyHigh, 3u);
    EXPECT_EQ(g.myAssetData->numOfStations, 3);  // the entry's default
    EXPECT_EQ(Line(16).numOfTrain, 0);
    EXPECT_EQ(Line(0).limitTrain, 10);
    EXPECT_EQ((*g.driverData->numOfDrivers)[2], 0);
    EXPECT_EQ((*g.itemData->cardAmounts)[0], 0);
    for (const char* what : {"income per second", "old money", "NumOfStations_enc", "numofTrain_Dg[1]",
                             "numofDrivers[2]", "NumofRedCard", "limit_train_1", "old play time"}) {
        bool logged = false;
        for (auto& t : traces) logged |= t.find(what) != std::string::npos;
        EXPECT_TRUE(logged) << what;
    }
    // What was converted is a state the game's own cloud load takes.
    EntireData entire(DataManager::instance->AssembleGeneralData(),
                      DataManager::instance->lineDataManager->AssembleLineData());
    EXPECT_EQ(CloudSlotCheck::Problem(entire, DataManager::instance->lineDataManager->AssembleLineData()), "");
}

TEST_F(LegacyConversionTest, OldPlayTimeCarriesItsMinutesAndSecondsPast59) {
    struct Case {
        int h, min, s;
        int wantH, wantMin, wantS;
    } cases[] = {
        {3, 75, 0, 4, 15, 0},
        {3, 75, 130, 4, 17, 10},
        {0, 59, 59, 0, 59, 59},
        {-2, 5, 61, 0, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " h " + std::to_string(c.min) + " min " + std::to_string(c.s) + " s");
        StartOver({{"Playtime_hour", c.h}, {"Playtime_minute", c.min}, {"Playtime_second", c.s}});
        const PlayData& p = *G().playData;
        EXPECT_EQ(p.playTimeHour, c.wantH);
        EXPECT_EQ(p.playTimeMin, c.wantMin);
        EXPECT_EQ(p.playTimeSec, c.wantS);
    }
}

TEST_F(LegacyConversionTest, AGameStartedOverReadsNoneOfTheOldEntriesAgain) {
    nlohmann::json prefs = nlohmann::json::object();
    Protected(prefs, "Now_Money_enc", "123456789", 2);
    prefs["NumOfTrain_1"] = 3;  // trains on line 1: the balance revision runs and reports
    prefs["NumofRedCard"] = 2;
    prefs["isRecommended"] = 1;
    StartOver(prefs);
    ASSERT_EQ(Line(0).numOfTrain, 3);
    ASSERT_EQ(Query("BalanceReviser.RevisedMenu"), "active");
    ASSERT_GT(G().myAssetData->moneyLow, 0u);

    Call("SettingManager.PressKey(2)");
    Call("button_Reset.PressKey(0)");
    Call("button_Reset.PressKey(2)");
    Wait(0.1);  // the scene starts again on a new game
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "after the reset" : "at the next launch");
        const GeneralData g = G();
        EXPECT_EQ(g.myAssetData->moneyLow, 0u);
        EXPECT_EQ(Line(0).numOfTrain, 0);
        EXPECT_EQ((*g.itemData->cardAmounts)[0], 0);
        EXPECT_FALSE(g.eventData->isRecommended);
        EXPECT_EQ(Query("BalanceReviser.RevisedMenu"), "inactive");
        // Still the first start's own values.
        EXPECT_EQ(g.companyData->reputationTotalValue, 500);
        EXPECT_EQ(Owned(Line(0).hasStation), (std::vector<int>{24, 33, 75}));
        EXPECT_TRUE(g.playData->isConverted);
        game.Relaunch(0);
    }
    // Nothing of the old store was erased.
    EXPECT_TRUE(engine::Engine::Get().prefs().HasKey("Now_Money_enc"));
}

}  // namespace
