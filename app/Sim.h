#pragma once

#include "app/MatchPlayer.h"
#include "app/SessionOptions.h"
#include "app/SimReport.h"

#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

/// What one sim run plays.
struct SimOptions {
    /// An empty data folder: a fresh one is made for the run and removed at the end.
    SessionOptions session;
    /// The match to play: "tutorial" or an arena of the build list.
    std::string scene;
    /// The cap, the frame time, the hook around each frame of the match and the progress line.
    MatchPlayOptions play;
    /// Where to record the run (docs/replay.md); empty: no recording.
    std::filesystem::path record;
};

/// Plays one match without a window. The game starts as it does on a phone (the loading scene, then the
/// first-start scene, which writes the first-start values on a fresh data folder); in place of the first
/// frame of the first-start scene, which would go on to the main menu, the run loads the chosen scene.
/// A MatchPlayer plays the match: the run ends when the results screen shows its no-thanks button, when
/// the tutorial returns to the main menu, or at the game-time cap.
class Sim {
public:
    /// Throws std::runtime_error naming what was wrong: a scene that is not in the build list or holds
    /// no match, a start-up that does not reach the first-start scene, or what GameSession throws.
    static SimReport run(const SimOptions& options);
    /// Runs and prints the report on `out` (text, or one JSON document), errors on `err`. Returns the exit
    /// status: 0 when the match ended, 2 when the cap stopped it, 1 on an error.
    static int print(const SimOptions& options, bool json, std::ostream& out, std::ostream& err);
};

} // namespace app
