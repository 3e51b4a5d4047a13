#include <gtest/gtest.h>

#include "network/LineCollection.h"
#include "network/PriceData.h"

namespace {

TEST(LineCollectionQueries, CountsOverTheRecord) {
    LineCollection c;
    c.InitializeData();
    ASSERT_TRUE(c.lineData->trainExpandStatus);
    EXPECT_EQ(c.lineData->trainExpandStatus->size(), 4u);
    EXPECT_FALSE(c.lineData->sectionExpanded.has_value());
    EXPECT_FALSE(c.isExpanded());  // no sectionExpanded array at all
    c.lineData->sectionExpanded = std::vector<bool>{};
    EXPECT_FALSE(c.isExpanded());
    c.lineData->sectionExpanded = std::vector<bool>{false, true, true};
    c.lineData->connected = std::vector<bool>{true, false, false};
    c.lineData->installed = std::vector<bool>{true, true, true};
    EXPECT_TRUE(c.isExpanded());
    EXPECT_EQ(c.GetExpandedAmount(), 2);
    EXPECT_EQ(c.GetConnectionAmount(), 1);
    EXPECT_EQ(c.GetScreendoorAmount(), 3);
    // 3 trains of 6 cars and 2 of 10 cars: 3 + 2 * 3 lengthenings.
    c.lineData->trainExpandStatus = std::vector<int32_t>{0, 3, 0, 2};
    EXPECT_EQ(c.GetTrainExpandAmount(), 9);
    c.lineData->trainExpandStatus = std::vector<int32_t>{1};  // a short saved array
    EXPECT_EQ(c.GetTrainExpandAmount(), 0);
}

TEST(LineCollectionQueries, CheckHasAllStationsWalksEverySection) {
    PriceData::Values v;
    v.sections = {{"a", 0, 2}, {"b", 3, 4}, {"reversed", 6, 5}, {"c", 5, 6}};
    PriceData p(v);
    LineCollection c;
    c.InitializeData();
    c.priceData = &p;
    c.lineData->hasStation = std::vector<bool>{true, true, true, true, false, true, true};
    c.lineData->hasAllStations = std::vector<bool>{false, true, true, false};
    c.CheckHasAllStations();
    EXPECT_EQ(*c.lineData->hasAllStations, (std::vector<bool>{true, false, true, true}));
    // The reversed section keeps its old flag either way.
    (*c.lineData->hasAllStations)[2] = false;
    c.CheckHasAllStations();
    EXPECT_FALSE((*c.lineData->hasAllStations)[2]);
}

}  // namespace
