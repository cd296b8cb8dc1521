#pragma once

#include "engine/services/SettingsStore.h"
#include "menu/StoredKeys.h"

namespace progress {

/// a + b, held at the 32-bit limits instead of overflowing.
int saturatingAdd(int a, int b);
/// a × b, held at the 32-bit limits instead of overflowing.
int saturatingTimes(int a, int b);

/// The group of nine matches a stored "Level" is in: 1 below 10, then (Level − 10) ÷ 10 + 2. It is also the
/// number of stages open in the menu.
int groupOf(int level);
/// The position of a stored "Level" in its group: Level itself below 10, then (Level − 10) mod 10.
int positionOf(int level);

/// The player's progress rules over the stored settings: the gold, what a purchase costs, which stages are
/// open and how the level counter and stage advance after a match. Every sum is held at the 32-bit limits.
class Progress {
public:
    explicit Progress(engine::SettingsStore& store) : store_(store) {}

    int gold() const { return store_.getInt(keys::Gold); }
    /// Adds `amount` (a reward) to the stored gold.
    void addGold(int amount);
    /// Takes `price` from the stored gold when there is that much; false, and nothing written, when short.
    bool spend(int price);

    /// Whether stage `stage` (1 = the first) is open for the stored "Level".
    bool stageOpen(int stage) const;
    /// How many more finished matches open stage `stage`; 0 when it is open.
    int gamesToOpen(int stage) const;

    /// After a finished match: the match was at `position` of its group (the position of the "Level" read
    /// when the match began). At position 9 the stored "Level" gains 2 and "CurrentStage" 1, otherwise
    /// "Level" gains 1; the increments apply to the values stored now.
    void advanceAfterMatch(int position);

    /// Counts one more of the integer entry `key` ("StartGameCount", "NotReward").
    void count(const char* key);

private:
    engine::SettingsStore& store_;
};

} // namespace progress
