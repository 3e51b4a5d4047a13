#include "network/ExpandTrain.h"
#include "network/LineConnection.h"
#include "network/NetworkFixture.h"

namespace {

using DialogRouting = NetworkFixture;

// The shared train-lengthening count field goes to the line whose dialog is open; only a
// whole number counts, a negative one is 0 and a huge one is held at what the line has.
TEST_F(DialogRouting, TypedCountReachesTheOpenLineAsAWholeNumber) {
    for (Line line : {Line::Line3, Line::Line5}) (*D(line).trainExpandStatus)[0] = 40;
    ExpandTrain* line3 = L(Line::Line3)->expandTrain;
    ExpandTrain* line5 = L(Line::Line5)->expandTrain;
    auto* lm = LineManager::instance;
    lm->ExpandTrainSetAmount("7");  // no dialog open
    EXPECT_EQ(line3->ExpandAmount(), 0);
    lm->currentLine = Line::Line3;
    std::vector<int> seen;
    for (const char* typed : {"12", " 3 ", "-5", "abc", "", "4.5", "99999999999999999999"}) {
        lm->ExpandTrainSetAmount(typed);
        seen.push_back(line3->ExpandAmount());
    }
    EXPECT_EQ(seen, (std::vector<int>{12, 3, 0, 0, 0, 0, 40}));
    lm->currentLine = Line::Line5;
    lm->ExpandTrainSetAmount("1");
    EXPECT_EQ(line5->ExpandAmount(), 1);
    EXPECT_EQ(line3->ExpandAmount(), 40);
    EXPECT_EQ(lm->currentLine, Line::Line5);  // typing does not close the dialog
}

TEST_F(DialogRouting, ConfirmAndCancelEmptyTheCurrentLineAndReachOnlyIt) {
    auto* lm = LineManager::instance;
    LineConnection* line3 = L(Line::Line3)->lineConnection;
    LineConnection* line5 = L(Line::Line5)->lineConnection;
    line3->OpenConnectionCheck(0);
    line5->OpenConnectionCheck(0);
    ASSERT_TRUE(line3->checkMenu->activeSelf());
    // The station dialog of line 3, then the connection dialog of line 5: the confirm goes to
    // line 5 (its stations are not all owned, so it says so and buys nothing).
    Stations(Line::Line3)->OpenCheck(0);
    lm->currentLine = Line::Line5;
    lm->LineConnectConfirm();
    EXPECT_FALSE(lm->currentLine.has_value());
    EXPECT_EQ(LastToast(), "해당 구간에 속하는 모든 역을 구입하세요.");
    const size_t toasts = Toasts().size();
    lm->LineConnectConfirm();  // no dialog open: nothing happens
    EXPECT_EQ(Toasts().size(), toasts);
    lm->currentLine = Line::Line3;
    lm->LineConnectCancel();
    EXPECT_FALSE(line3->checkMenu->activeSelf());
    EXPECT_FALSE(LineCollection::Get(D(Line::Line5).connected, 0));
}

}  // namespace
