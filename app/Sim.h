#pragma once

#include "app/SessionOptions.h"
#include "app/SimReport.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace app {

/// What one sim run plays.
struct SimOptions {
    /// An empty data folder: a fresh one is made for the run and removed at the end.
    SessionOptions session;
    /// The match to play: "tutorial" or an arena of the build list.
    std::string scene;
    /// The run stops after this many seconds of game time, whether or not the match has ended.
    double maxSeconds = 600.0;
    /// Unscaled time of one frame.
    float frameTime = 1.0f / 60.0f;
    /// Runs around each frame of the match and calls `frame` once (the benchmarks time the frame alone).
    std::function<void(engine::World&, const std::function<void()>& frame)> aroundFrame;
};

/// Plays one match without a window. The game starts as it does on a phone (the loading scene, then the
/// first-start scene, which writes the first-start values on a fresh data folder); in place of the first
/// frame of the first-start scene, which would go on to the main menu, the run loads the chosen scene.
/// The player's fighter is played by the Autopilot through the scripted input; a MatchWatcher records
/// what a player would follow. The run ends when the results screen shows its no-thanks button, when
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
