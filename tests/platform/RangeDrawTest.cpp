#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "platform/RangeDraw.h"

using engine::RangeDraw;

namespace {

std::vector<int> Draws(uint32_t seed, int lo, int hi, int count) {
    std::mt19937 rng(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(RangeDraw::Between(rng, lo, hi));
    return out;
}

}  // namespace

// What a seed means, pinned: these numbers are the game a seed plays (replays, the soak's and
// the simulator's seeds) and must come out the same from every build.
TEST(RangeDraw, SeedGivesThesePinnedNumbers) {
    struct Case {
        uint32_t seed;
        int lo, hi;
        std::vector<int> want;
    };
    const Case cases[] = {
        {7, 0, 99, {7, 22, 77, 31, 43, 97, 72, 45}},
        {7, 70, 130, {74, 83, 117, 89, 96, 129, 114, 97}},
        {1, 1, 100, {42, 100, 73, 94, 1, 13, 31, 100}},
        {2024, -5, 5, {1, 3, 2, 3, -3, 1, -5, 4}},
        {7,
         INT_MIN,
         INT_MAX,
         {-1819742033, -1171069756, 1202242073, -777508362, -264530365, 2053951699, 959775639, -190761369}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Draws(c.seed, c.lo, c.hi, 8), c.want) << "seed " << c.seed << " [" << c.lo << ", " << c.hi << "]";

    std::mt19937 rng(7);
    EXPECT_EQ(RangeDraw::Below(rng, (1u << 24) + 1), 1280240u);
    EXPECT_DOUBLE_EQ(RangeDraw::Real(rng, 0.7, 1.3), 1.1679512774423704);
}

TEST(RangeDraw, StaysInsideItsRangeAndReachesBothEnds) {
    std::mt19937 rng(11);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = RangeDraw::Between(rng, -3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        sawLo |= v == -3;
        sawHi |= v == 3;
        const double r = RangeDraw::Real(rng, 0.7, 1.3);
        ASSERT_GE(r, 0.7);
        ASSERT_LT(r, 1.3);
    }
    EXPECT_TRUE(sawLo && sawHi);
    // An empty range gives its start and takes no draw; a range of one number takes one.
    std::mt19937 before = rng;
    EXPECT_EQ(RangeDraw::Between(rng, 5, 4), 5);
    EXPECT_EQ(rng, before);
    EXPECT_EQ(RangeDraw::Between(rng, 5, 5), 5);
    before();
    EXPECT_EQ(rng, before);
}

#ifdef __GLIBCXX__
// Seeds made before the engine drew its own ranges came from Debian's libstdc++: they keep
// their meaning because the steps are the same.
TEST(RangeDraw, DrawsWhatLibstdcxxDrew) {
    struct Span {
        int lo, hi;
    };
    for (const Span s : {Span{0, 99}, Span{1, 100}, Span{90, 299}, Span{0, 1 << 24}, Span{-7, 7}, Span{0, 0},
                         Span{INT_MIN, INT_MAX}, Span{0, INT_MAX}}) {
        std::mt19937 ours(99), theirs(99);
        std::uniform_int_distribution<int> d(s.lo, s.hi);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(RangeDraw::Between(ours, s.lo, s.hi), d(theirs)) << s.lo << ".." << s.hi;
    }
    std::mt19937 ours(5), theirs(5);
    std::uniform_real_distribution<double> d(0.7, 1.3);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(RangeDraw::Real(ours, 0.7, 1.3), d(theirs));
}
#endif
