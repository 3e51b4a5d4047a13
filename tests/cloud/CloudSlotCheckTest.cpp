/*
 * Checks what CloudSlotCheck::Problem says about a save slot's item record: each case alters a
 * fresh record and compares the returned text, where an empty text means the slot is accepted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cloud/CloudSlotCheck.h"

namespace {

// What a slot's item record may hold: counts and points cannot be negative.
TEST(CloudSlotCheck, RefusesItemCountsAndPointsThatCannotBeHeld) {
    // All 26 entries point at one shared LineData, which is enough while the cases change item
    // data alone.
    const std::vector<std::shared_ptr<LineData>> lines(26, std::make_shared<LineData>());
    const std::pair<const char*, std::function<void(ItemData&)>> cases[] = {
        {"", [](ItemData&) {}},
        {"",
         [](ItemData& it) {
             // The largest 32-bit point value and a list cut to four entries are both still
             // accepted.
             it.cardPoint = INT32_MAX;
             it.cardAmounts = std::vector<int32_t>{1, 2, 3, 4};
         }},
        {"", [](ItemData& it) { it.rareCardAmounts.reset(); }},
        {"card points below zero (-2147483596)", [](ItemData& it) { it.cardPoint = -2'147'483'596; }},
        {"a card count below zero (-1)", [](ItemData& it) { (*it.cardAmounts)[4] = -1; }},
        {"a card count below zero (-3)", [](ItemData& it) { (*it.rareCardAmounts)[0] = -3; }},
        {"a card pack count below zero", [](ItemData& it) { it.rareCardPackAmount = -1; }},
    };
    for (const auto& [problem, change] : cases) {
        auto g = std::make_shared<GeneralData>();
        change(*g->itemData);
        EXPECT_EQ(CloudSlotCheck::Problem(EntireData(g, lines), lines), problem);
    }
}

}  // namespace
