// The player's progress rules: sums held at the 32-bit limits, the level counter's group and position, the
// open stages and the advance after a match, on the stored values.
#include "menu/Progress.h"

#include "engine/services/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Progress, SumsAndMultiplesStopAtThe32BitLimits) {
    struct Case {
        int a, b, sum, product;
    };
    for (const Case& c : {Case{2, 3, 5, 6}, Case{-4, 3, -1, -12}, Case{kMax, 1, kMax, kMax},
                          Case{kMax, kMax, kMax, kMax}, Case{kMin, -1, kMin, kMax}, Case{kMin, kMin, kMin, kMax},
                          Case{kMax - 5, 5, kMax, kMax}, Case{kMax, -kMax, 0, kMin}, Case{kMin, 0, kMin, 0}}) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(progress::saturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(progress::saturatingTimes(c.a, c.b), c.product);
    }
}

TEST(Progress, GroupAndPositionOfTheLevelCounter) {
    struct Case {
        int level, group, position;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{9, 1, 9}, Case{10, 2, 0}, Case{11, 2, 1}, Case{19, 2, 9},
                          Case{21, 3, 1}, Case{-5, 1, -5}, Case{kMax, 214748365, 7}, Case{kMin, 1, kMin}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(progress::groupOf(c.level), c.group);
        EXPECT_EQ(progress::positionOf(c.level), c.position);
    }
}

// The menu's stage lock (an open index u, stage k open when k - 1 <= u) and the manager's display (the
// group number) were two decodings of "Level"; the one rule gives both, over the whole range.
TEST(Progress, TheOpenStagesAreTheGroupNumberForEveryLevel) {
    engine::MemorySettingsStore store;
    progress::Progress player(store);
    for (long long level = kMin; level <= kMax; level += 104729) {
        const int l = static_cast<int>(level);
        store.setInt(keys::Level, l);
        const int open = l >= 10 ? (l - 10) / 10 + 1 : 0;
        const int shown = l >= 10 ? (l - 10) / 10 + 2 : 1;
        ASSERT_EQ(progress::groupOf(l), shown) << l;
        for (int stage : {open, open + 1, open + 2})
            ASSERT_EQ(player.stageOpen(stage), stage - 1 <= open) << l << " stage " << stage;
    }
}

// The matches still to play before a stage opens, against a walk of the counter match by match; a
// counter far below (a damaged store) is answered at once.
TEST(Progress, TheGamesToOpenAStageAreTheMatchesTheCounterStillWalks) {
    engine::MemorySettingsStore store;
    const progress::Progress player(store);
    for (int level = -40; level <= 120; ++level) {
        for (int stage = 1; stage <= 8; ++stage) {
            int walked = level;
            int games = 0;
            while (progress::groupOf(walked) < stage) {
                walked += walked % 10 == 9 ? 2 : 1;
                ++games;
            }
            store.setInt(keys::Level, level);
            ASSERT_EQ(player.gamesToOpen(stage), games) << "level " << level << ", stage " << stage;
        }
    }
    store.setInt(keys::Level, kMin);
    EXPECT_EQ(player.gamesToOpen(2), kMax);
    store.setInt(keys::Level, kMax);
    EXPECT_EQ(player.gamesToOpen(5), 0);
}

TEST(Progress, TheAdvanceAfterAMatchUsesThePositionGivenAndTheStoredValues) {
    struct Case {
        const char* name;
        int position, level, stage, levelAfter, stageAfter;
    };
    for (const Case& c :
         {Case{"first match", 1, 1, 1, 2, 1}, Case{"fourth", 4, 4, 2, 5, 2},
          Case{"end of the first group", 9, 9, 1, 11, 2}, Case{"end of the second", 9, 19, 3, 21, 4},
          // The position read when the match began decides, though the store has moved on.
          Case{"store moved on meanwhile", 9, 12, 5, 14, 6}, Case{"position 9 not stored", 3, 9, 1, 10, 1},
          Case{"at the limit", 9, kMax - 1, kMax, kMax, kMax}, Case{"past it", 2, kMax, 1, kMax, 1}}) {
        SCOPED_TRACE(c.name);
        engine::MemorySettingsStore store;
        store.setInt(keys::Level, c.level);
        store.setInt(keys::CurrentStage, c.stage);
        progress::Progress(store).advanceAfterMatch(c.position);
        EXPECT_EQ(store.getInt(keys::Level), c.levelAfter);
        EXPECT_EQ(store.getInt(keys::CurrentStage), c.stageAfter);
    }
}

TEST(Progress, GoldIsSpentOnlyWhenThereIsEnoughAndRewardsStopAtTheLimit) {
    engine::MemorySettingsStore store;
    progress::Progress player(store);
    store.setInt(keys::Gold, 599);
    EXPECT_FALSE(player.spend(600));
    EXPECT_EQ(player.gold(), 599);
    player.addGold(1);
    EXPECT_TRUE(player.spend(600));
    EXPECT_EQ(player.gold(), 0);
    store.setInt(keys::Gold, kMax - 10);
    player.addGold(1000);
    EXPECT_EQ(player.gold(), kMax);
    store.setInt(keys::StartGameCount, kMax);
    player.count(keys::StartGameCount);
    EXPECT_EQ(store.getInt(keys::StartGameCount), kMax);
}

} // namespace
