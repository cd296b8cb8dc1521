#pragma once

#include "app/MatchPlayer.h"
#include "app/SessionOptions.h"
#include "app/SimReport.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// How a session run answers the rewarded offers: the menu's offer window after Play, the results'
/// claim ×3 and the menu's free gold.
/// - Decline: the offer window's decline button, the results' no-thanks, no free gold.
/// - Speed, Weapon: the speed start or the weapon start in the offer window, the claim and the free
///   gold, each video played to its end.
/// - Fail: the speed start, the claim and the free gold, each video closed before its end (the native
///   side answers the failure), then the decline and no-thanks buttons.
enum class Offers { Decline, Speed, Weapon, Fail };

/// What one session run plays.
struct SessionSimOptions {
    /// An empty data folder: a fresh one is made for the run and removed at the end.
    SessionOptions session;
    /// Games played from the menu's Play after the tutorial (or from the start, on a player past it).
    int matches = 5;
    /// The rewarded offers' answers; all but Decline need the desktop native side.
    Offers offers = Offers::Decline;
    /// The cap of each game, the frame time, the hook around each frame and the progress line.
    MatchPlayOptions play;
    /// Where to record the session (docs/replay.md); empty: no recording.
    std::filesystem::path record;
};

/// What a session run tells: each game's report in the order played, then the stored progress.
struct SessionSimReport {
    std::vector<std::string> scenes;
    std::vector<SimReport> games;
    /// The random unlocks bought, in order: "skin 3", "hat 5" (the index worn afterwards).
    std::vector<std::string> unlocks;
    /// A rewarded video asked for and what came of it.
    struct Offer {
        /// The game it came before or after, counted from 1; 0 for the tutorial.
        int game = 0;
        /// "free gold", "speed start", "weapon start" or "claim x3".
        std::string offer;
        /// The video's reward arrived and was granted; false when the video failed.
        bool rewarded = false;
        /// The stored gold it added.
        int gold = 0;
    };
    std::vector<Offer> offers;
    int storedGold = 0;
    int storedLevel = 0;
    int storedStage = 0;
    int skinsOwned = 0;
    int hatsOwned = 0;

    void printText(std::ostream& out) const;
    nlohmann::json toJson() const;
};

/// Plays a player's session without a window as a person would: the start-up scenes, the main menu,
/// then before each game answers the free gold offer, buys random unlocks while the gold allows and
/// presses the menu's Play, answering the rewarded offer window; each game is played by a MatchPlayer,
/// and back to the menu through the results' claim or no-thanks button. A fresh player's first Play
/// is the tutorial, which does not count as one of the games.
class SessionSim {
public:
    /// Throws std::runtime_error naming what was wrong: offers to take on another native side than the
    /// desktop one, a menu that does not come, a Play that leads nowhere, a video that never answers, or
    /// what GameSession throws.
    static SessionSimReport run(const SessionSimOptions& options);
    /// Runs and prints the report on `out` (text, or one JSON document), errors on `err`; the exit status
    /// is 0 when every game ended, 2 when the cap stopped one, 1 on an error.
    static int print(const SessionSimOptions& options, bool json, std::ostream& out, std::ostream& err);
};

} // namespace app
