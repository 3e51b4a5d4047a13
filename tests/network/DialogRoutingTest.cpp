#include "network/NetworkFixture.h"

namespace {

using DialogRouting = NetworkFixture;

// The shared train-lengthening count field goes to the line whose dialog is open; only a
// whole number counts, a negative one is 0 and a huge one is held at the largest int.
TEST_F(DialogRouting, TypedCountReachesTheOpenLineAsAWholeNumber) {
    std::vector<std::pair<int, long long>> seen;
    auto& reg = engine::Registry::Get();
    for (int i : {2, 4})
        reg.AddHandler("ExpandTrain", i, "SetExpandAmount", 1, [&seen, i](const std::vector<engine::Arg>& a) {
            seen.emplace_back(i, std::get<long long>(a[0]));
        });
    auto* lm = LineManager::instance;
    lm->ExpandTrainSetAmount("7");  // no dialog open
    EXPECT_TRUE(seen.empty());
    lm->currentLine = Line::Line3;
    for (const char* typed : {"12", " 3 ", "-5", "abc", "", "4.5", "99999999999999999999"}) lm->ExpandTrainSetAmount(typed);
    lm->currentLine = Line::Line5;
    lm->ExpandTrainSetAmount("1");
    EXPECT_EQ(seen, (std::vector<std::pair<int, long long>>{{2, 12}, {2, 3}, {2, 0}, {2, 2147483647}, {4, 1}}));
    EXPECT_EQ(lm->currentLine, Line::Line5);  // typing does not close the dialog
}

TEST_F(DialogRouting, ConfirmAndCancelEmptyTheCurrentLineAndReachOnlyIt) {
    std::vector<std::string> calls;
    auto& reg = engine::Registry::Get();
    for (int i : {2, 4})
        for (const char* m : {"ConnectLine", "CloseCheck"})
            reg.AddHandler("LineConnection", i, m, 0,
                           [&calls, i, m](const std::vector<engine::Arg>&) { calls.push_back(std::to_string(i) + m); });
    auto* lm = LineManager::instance;
    // The station dialog of line 3, then the connection dialog of line 5: the confirm goes to line 5.
    Stations(Line::Line3)->OpenCheck(0);
    lm->currentLine = Line::Line5;
    lm->LineConnectConfirm();
    EXPECT_FALSE(lm->currentLine.has_value());
    lm->LineConnectConfirm();
    lm->currentLine = Line::Line3;
    lm->LineConnectCancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"4ConnectLine", "2CloseCheck"}));
}

}  // namespace
