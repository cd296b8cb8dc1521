/*
 * Tests the seeded generator: equal seeds repeat a sequence, and integer and float ranges keep to
 * their ends. Most checks draw many values from a fixed seed, so a result is the same on every
 * run. The exact float ends are too rare to wait for, so they are reached with seeds whose first
 * draw is extreme.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        // Drawn once and kept, because each call moves the generator on and all three must stay at
        // the same draw.
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Two seeds may agree on a draw by chance, so one difference in the hundred is enough.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangesExcludeTheUpperEndFloatRangesIncludeBoth) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // 3, 4, 5 and 6 have all turned up. The lines below take an empty range, which gives its lower
    // end, and a range with room for one value.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(-3, -2), -3);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

// Seeds whose first draw is the generator's highest and lowest value (found by trying seeds in turn):
// a float range must then give exactly its upper and lower end.
constexpr std::uint64_t kSeedDrawingTheTop = 3138459;
constexpr std::uint64_t kSeedDrawingTheBottom = 7326889;

TEST(Random, FloatRangesReachBothEndsExactly) {
    struct Case {
        float min, max;
    };
    // From -3.4e38 to 3.4e38 the width is 6.8e38, more than a float can hold. The last case has
    // its ends swapped and must behave like -0.8 to 0.2.
    const std::vector<Case> cases = {
        {-0.8f, 0.2f}, {0.0f, 1.0f}, {0.1f, 0.7f}, {-5.3f, -1.1f}, {-1e30f, 3e38f}, {-3.4e38f, 3.4e38f}, {0.2f, -0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        // A new generator for each case, since only the first draw after seeding is the extreme
        // one.
        engine::Random top(kSeedDrawingTheTop);
        EXPECT_EQ(top.range(c.min, c.max), high);
        engine::Random bottom(kSeedDrawingTheBottom);
        EXPECT_EQ(bottom.range(c.min, c.max), low);
        // Every draw lies inside, and spreads over it.
        engine::Random r(11);
        // Taken in double, because the widest case would overflow to infinity in float.
        const double span = static_cast<double>(high) - low;
        // Each starts at the opposite end, so the first draw replaces both.
        float seenLow = high, seenHigh = low;
        for (int i = 0; i < 2000; ++i) {
            const float f = r.range(c.min, c.max);
            ASSERT_GE(f, low);
            ASSERT_LE(f, high);
            seenLow = std::min(seenLow, f);
            seenHigh = std::max(seenHigh, f);
        }
        EXPECT_LT(seenLow, low + span * 0.01);
        EXPECT_GT(seenHigh, high - span * 0.01);
    }
    engine::Random unit(kSeedDrawingTheTop);
    EXPECT_EQ(unit.value(), 1.0f);
}

} // namespace
