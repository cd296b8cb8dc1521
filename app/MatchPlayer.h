#pragma once

#include "app/ProgressLine.h"
#include "app/SimReport.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

class GameSession;

/// How a MatchPlayer plays each match.
struct MatchPlayOptions {
    /// A match stops after this many seconds of game time, whether or not it has ended.
    double maxSeconds = 600.0;
    /// Unscaled time of one frame.
    float frameTime = 1.0f / 60.0f;
    /// Runs around each frame of the match and calls `frame` once (the benchmarks time the frame alone).
    std::function<void(engine::World&, const std::function<void()>& frame)> aroundFrame;
    /// A terminal that shows a progress line with the match's game seconds while it plays; none when null.
    std::ostream* progress = nullptr;
};

/// Plays the match of the scene that has just become active, as `sim` does: before each frame the
/// Autopilot steers the player's fighter through the scripted input, after it a MatchWatcher records
/// what a player would follow, and the notices about the stored progress go into the report as they
/// come. A match ends when the results screen shows its no-thanks button ("results"), when the scene
/// changes ("menu" for the main menu, "left" for another one) or at the cap ("cap"). One player serves
/// all the matches of a session, so each notice is reported once.
class MatchPlayer {
public:
    MatchPlayer(GameSession& session, MatchPlayOptions options);

    /// Plays the active scene's match into `report`: its events stamped in game seconds since
    /// `clockStart`, the results read from the screen, how it ended, the stored progress afterwards and
    /// the game seconds it took (wallSeconds too, for the match alone). The progress line, when there is
    /// one, names the match by `label` and is cleared at the end.
    void play(SimReport& report, double clockStart, const std::string& label);

private:
    GameSession& session_;
    MatchPlayOptions options_;
    std::optional<ProgressLine> progress_;
    std::size_t noticesSeen_ = 0;
};

} // namespace app
