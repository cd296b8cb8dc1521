#pragma once

#include "app/SessionOptions.h"
#include "app/SimReport.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// What one session run plays.
struct SessionSimOptions {
    /// An empty data folder: a fresh one is made for the run and removed at the end.
    SessionOptions session;
    /// Games played from the menu's Play after the tutorial (or from the start, on a player past it).
    int matches = 5;
    /// Each game stops after this many seconds of game time, whether or not it has ended.
    double maxSeconds = 600.0;
    float frameTime = 1.0f / 60.0f;
};

/// What a session run tells: each game's report in the order played, then the stored progress.
struct SessionSimReport {
    std::vector<std::string> scenes;
    std::vector<SimReport> games;
    /// The random unlocks bought, in order: "skin 3", "hat 5" (the index worn afterwards).
    std::vector<std::string> unlocks;
    int storedGold = 0;
    int storedLevel = 0;
    int storedStage = 0;
    int skinsOwned = 0;
    int hatsOwned = 0;

    void printText(std::ostream& out) const;
    nlohmann::json toJson() const;
};

/// Plays a player's session without a window as a person would: the start-up scenes, the main menu,
/// then before each game buys random unlocks while the gold allows and presses the menu's Play,
/// declining the rewarded offer window, each game on the
/// Autopilot and followed by a MatchWatcher, and back to the menu through the results' no-thanks
/// button. A fresh player's first Play is the tutorial, which does not count as one of the games.
class SessionSim {
public:
    /// Throws std::runtime_error naming what was wrong: a menu that does not come, a Play that leads
    /// nowhere, or what GameSession throws.
    static SessionSimReport run(const SessionSimOptions& options);
    /// Runs and prints the report on `out` (text, or one JSON document), errors on `err`; the exit status
    /// is 0 when every game ended, 2 when the cap stopped one, 1 on an error.
    static int print(const SessionSimOptions& options, bool json, std::ostream& out, std::ostream& err);
};

} // namespace app
