#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "state/revise/ValidTester.h"
#include "support/GameFixture.h"

namespace {

class ValidTesterTest : public GameFixture {};

// The prepared old state of Json/ReviseTest/reviseData, revised: every result as expected.
TEST_F(ValidTesterTest, TheRevisionOfThePreparedStateMatchesItsExpectedResults) {
    LineManager::instance->lineCollections[0]->lineData->numOfTrain = 3;
    ValidTester tester;
    tester.balanceReviser = Manager<BalanceReviser>("BalanceReviser");
    const std::string line = tester.ExecuteTest();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find("FAILED"), std::string::npos) << line;
    EXPECT_EQ(line.find("money low: <color=lime>OK</color>\n"), 0u);
}

}  // namespace
