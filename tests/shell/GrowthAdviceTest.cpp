#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drivers/DriversManager.h"
#include "economy/MyAsset.h"
#include "network/LineCollection.h"
#include "network/LineConnection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "network/PurchaseStation.h"
#include "platform/Text.h"
#include "rent/RentManager.h"
#include "support/GameFixture.h"

namespace {

// Every text of a layout file, by node path.
void Texts(const nlohmann::json& node, const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
    const std::string here = path + "/" + node.value("name", "?");
    if (node.contains("text")) {
        const auto& t = node["text"];
        if (t.is_object() && t.contains("text") && t["text"].is_string()) out.emplace_back(here, t["text"]);
    }
    if (node.contains("children"))
        for (const auto& c : node["children"]) Texts(c, here, out);
}

std::vector<std::pair<std::string, std::string>> LayoutTexts(const std::string& file) {
    std::ifstream in(Game::DefaultResourceDir() + "/layouts/" + file);
    EXPECT_TRUE(in) << file;
    std::vector<std::pair<std::string, std::string>> out;
    if (!in) return out;
    auto doc = nlohmann::json::parse(in);
    for (const auto& n : doc["nodes"]) Texts(n, file, out);
    return out;
}

// Lines and sentences: a claim and its reason stay together, the next claim is apart.
std::vector<std::string> Sentences(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '.' && i + 1 < text.size() && text[i + 1] == ' ')) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += text[i];
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

class GrowthAdvice : public GameFixture {
protected:
    LineCollection* Line1() { return LineManager::instance->lineCollections[0]; }
    std::uint64_t Limit() { return MyAsset::instance->PassengersLimitLow(); }
    void SetMoney(std::uint64_t low) { MyAsset::instance->Money(LargeVariable(low, 0)); }
    std::uint64_t Money() { return MyAsset::instance->MoneyLow(); }
    std::vector<std::pair<std::string, std::string>> Advice() {
        auto all = LayoutTexts("07_popups.json");
        for (auto& t : LayoutTexts("89_tutorial.json")) all.push_back(t);
        return all;
    }
};

// What the help and the tutorial say raises the passenger limit is what does in a new game:
// a driver does, stations and sections do not.
TEST_F(GrowthAdvice, ThePassengerLimitIsRaisedByWhatTheTextsSay) {
    SetMoney(1'000'000);
    const std::uint64_t start = Limit();
    Line1()->purchaseStation->OpenCheck(1);
    Line1()->purchaseStation->BuyStation();
    ASSERT_LT(Money(), 1'000'000u) << "the station purchase did not happen";
    EXPECT_EQ(Limit(), start) << "buying stations raises the limit now: say so";
    Manager<DriversManager>("DriversManager")->PressKey_Hire(0);
    EXPECT_GT(Limit(), start);

    int claims = 0;
    for (const auto& [where, text] : Advice())
        for (const auto& s : Sentences(text)) {
            if (s.find("한도") == std::string::npos || s.find("늘") == std::string::npos) continue;
            ++claims;
            EXPECT_NE(s.find("기관사"), std::string::npos) << where << ": " << s;
        }
    EXPECT_GT(claims, 0);
}

// Where the texts say the first income per second comes from is the cheapest way to it in a new
// game: the cheapest rental facility against the cheapest line-1 section to complete and connect.
TEST_F(GrowthAdvice, TheFirstIncomePerSecondComesFromWhereTheTextsSay) {
    auto* rent = Manager<RentManager>("RentManager");
    ASSERT_NE(rent, nullptr);
    int cheapest = 0;
    for (int k = 1; k < RentManager::kKinds; ++k)
        if (rent->facilityDatas[k].priceLow < rent->facilityDatas[cheapest].priceLow) cheapest = k;
    const std::uint64_t facility = rent->facilityDatas[cheapest].priceLow;

    // The cheapest connection: the stations still missing in an opened section, then the link.
    const PriceData& prices = *Line1()->priceData;
    std::uint64_t connection = ~0ull;
    int section = -1;
    for (size_t j = 0; j < prices.Sections().size(); ++j) {
        if (!(*Line1()->lineData->sectionExpanded)[j]) continue;
        const Section sec = prices.Sections()[j];
        std::uint64_t missing = 0;
        for (int i = sec.from; i <= sec.to; ++i) missing += !LineCollection::Get(Line1()->lineData->hasStation, i);
        const std::uint64_t cost = missing * prices.StationPrice() + prices.ConnectPrice()[j];
        if (cost < connection) {
            connection = cost;
            section = static_cast<int>(j);
        }
    }
    ASSERT_GE(section, 0);

    // Both really start it, at those prices.
    EXPECT_EQ(MyAsset::instance->TimePerEarning().lowUnit, 0u);
    SetMoney(facility);
    rent->PurchaseFacility(cheapest);
    EXPECT_EQ(Money(), 0u);
    const std::uint64_t fromFacility = MyAsset::instance->TimePerEarning().lowUnit;
    EXPECT_GT(fromFacility, 0u);
    SetMoney(connection);
    Line1()->purchaseStation->OpenCheck(section);
    Line1()->purchaseStation->BuyStation();
    Line1()->lineConnection->OpenConnectionCheck(section);
    Line1()->lineConnection->ConnectLine();
    EXPECT_EQ(Money(), 0u) << "the connection route costs other than counted";
    EXPECT_GT(MyAsset::instance->TimePerEarning().lowUnit, fromFacility);

    const std::string first = facility <= connection ? "임대" : "노선 연결";
    const std::string later = facility <= connection ? "노선 연결" : "임대";
    int claims = 0;
    for (const auto& [where, text] : Advice())
        for (const auto& s : Sentences(text)) {
            if (s.find("초당") == std::string::npos) continue;
            const size_t a = s.find(first), b = s.find(later);
            // A claim of where it comes from, not what it is or how it keeps while closed.
            const bool source = s.find("첫 초당") != std::string::npos || s.find("생깁") != std::string::npos ||
                                s.find("생기") != std::string::npos || s.find("늘어나") != std::string::npos;
            if (source) {
                ++claims;
                EXPECT_NE(a, std::string::npos) << where << " does not name " << first << ": " << s;
            }
            if (b != std::string::npos && s.find("첫 초당") != std::string::npos) {
                EXPECT_LT(a, b) << where << " puts " << later << " first: " << s;
            }
        }
    EXPECT_GT(claims, 0);

    // The recommended order names the first source before the other one.
    for (const auto& [where, text] : Advice()) {
        if (where.find("RecommendHelp") == std::string::npos || text.find("1.") == std::string::npos) continue;
        EXPECT_LT(text.find(first), text.find(later)) << where << ": " << text;
    }
}

// The goal card follows a new game step by step, each goal bought from where it says, and
// stays hidden while the tutorial speaks.
TEST_F(GrowthAdvice, TheGoalCardNamesTheNextStepAndItsProgress) {
    auto* card = engine::Engine::Get().root().Find("Canvas/HUD/Goal/Card");
    ASSERT_NE(card, nullptr);
    Wait(0.6);
    EXPECT_FALSE(card->activeSelf()) << "over the tutorial";
    Call("TutorialManager.SkipTutorial()");
    Wait(0.6);
    ASSERT_TRUE(card->activeSelf());
    auto step = [&] { return card->Find("Step")->GetComponent<engine::Text>()->text; };
    auto progress = [&] { return card->Find("Progress")->GetComponent<engine::Text>()->text; };
    EXPECT_NE(step().find("열차 1대"), std::string::npos) << step();
    EXPECT_EQ(progress(), "0/1");

    Call("PurchaseTrainManager[0].PurchaseTrain()");
    Wait(0.6);
    EXPECT_NE(step().find("기관사 고용"), std::string::npos) << step();
    EXPECT_EQ(progress(), "51/100");

    SetMoney(1'000'000);
    Manager<DriversManager>("DriversManager")->PressKey_Hire(0);
    Wait(0.6);
    EXPECT_NE(step().find("임대"), std::string::npos) << step();

    Manager<RentManager>("RentManager")->PurchaseFacility(0);
    Wait(0.6);
    EXPECT_NE(step().find("1호선 열차 10대"), std::string::npos) << step();
    EXPECT_EQ(progress(), "1/10");

    Line1()->lineData->numOfTrain = Line1()->lineData->limitTrain;
    Wait(0.6);
    EXPECT_NE(step().find("역 모두 사기"), std::string::npos) << step();
}

}  // namespace
