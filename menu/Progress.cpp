/*
 * Holds the arithmetic of gold, levels and stages over the stored settings. Levels fall into
 * groups of ten numbers, and the group of the stored "Level" is the highest open stage.
 * advanceAfterMatch moves the level on, and gamesToOpen counts the same steps ahead, so the two
 * must change together.
 */
#include "menu/Progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace progress {

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
/// The position whose match completes a group.
constexpr int kLastPosition = 9;

} // namespace

int saturatingAdd(int a, int b) {
    int sum = 0;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMax : kMin;
    return sum;
}

int saturatingTimes(int a, int b) {
    int product = 0;
    // Neither factor can be 0 when the product overflows, so comparing signs is enough.
    if (__builtin_mul_overflow(a, b, &product)) return (a > 0) == (b > 0) ? kMax : kMin;
    return product;
}

// Level 9 gives group 1, levels 10 to 19 give 2, and 20 gives 3.
int groupOf(int level) { return level >= 10 ? (level - 10) / 10 + 2 : 1; }

int positionOf(int level) { return level >= 10 ? (level - 10) % 10 : level; }

void Progress::addGold(int amount) { store_.setInt(keys::Gold, saturatingAdd(gold(), amount)); }

bool Progress::spend(int price) {
    // Gold equal to the price is enough and leaves 0.
    if (gold() < price) return false;
    store_.setInt(keys::Gold, gold() - price);
    return true;
}

bool Progress::stageOpen(int stage) const { return stage <= groupOf(store_.getInt(keys::Level)); }

int Progress::gamesToOpen(int stage) const {
    const int level = store_.getInt(keys::Level);
    if (stage <= groupOf(level)) return 0;
    // Group `stage` begins at 10 × stage − 9 (11, 21, ...). Each match moves "Level" on by one, and from a
    // position 9 by two, skipping the multiples of ten from 10 on.
    const std::int64_t first = 10 * static_cast<std::int64_t>(stage) - 9;
    const std::int64_t from = std::max<std::int64_t>(static_cast<std::int64_t>(level) + 1, 10);
    // Counts the multiples of ten between from and first - 1. For stage 3 at level 5, first is 21
    // and from is 10, so 10 and 20 are skipped and 21 - 5 - 2 = 14 games remain.
    const std::int64_t skipped = from > first - 1 ? 0 : (first - 1) / 10 - (from + 9) / 10 + 1;
    const std::int64_t games = first - level - skipped;
    return static_cast<int>(std::min<std::int64_t>(games, kMax));
}

void Progress::advanceAfterMatch(int position) {
    // Position 9 jumps over the multiple of ten: 9 goes to 11 and 19 to 21.
    if (position == kLastPosition) {
        store_.setInt(keys::Level, saturatingAdd(store_.getInt(keys::Level), 2));
        store_.setInt(keys::CurrentStage, saturatingAdd(store_.getInt(keys::CurrentStage), 1));
    } else {
        store_.setInt(keys::Level, saturatingAdd(store_.getInt(keys::Level), 1));
    }
}

void Progress::count(const char* key) { store_.setInt(key, saturatingAdd(store_.getInt(key), 1)); }

} // namespace progress
