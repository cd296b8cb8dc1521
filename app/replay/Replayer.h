#pragma once

#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/MatchWatcher.h"
#include "app/ScratchFolder.h"
#include "app/SimReport.h"
#include "app/replay/PositionHash.h"
#include "app/replay/Recording.h"

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace app {

/// What `dash-arena replay` plays back.
struct ReplayOptions {
    std::filesystem::path file;
    /// The content folder of this game: it must be the one the recording was made on.
    std::filesystem::path contentDir;
    /// Shown in a window as it plays (ReplayWindow), in real time.
    bool window = false;
    /// With the window: a PNG of the last frame shown, written as the replay ends.
    std::optional<std::filesystem::path> screenshot;
};

/// Plays a recording back headless: a fresh data folder with the stored settings the recording started
/// on, a game of its seed, language and native side's kind, then every frame with its frame time and input,
/// every request and native answer at the frame they came before. A MatchWatcher follows each match as
/// `sim` does, so the report reads as sim's. At each recorded second the fighters' positions are hashed
/// and compared with the recording's: the first that differs stops the replay.
class Replayer {
public:
    /// Reads and checks the recording and starts its game. Throws RecordingRefused when the file is
    /// refused or was made by another build or on other content, std::runtime_error when the game cannot
    /// start.
    explicit Replayer(const ReplayOptions& options);
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    /// Plays the whole recording, or up to its divergence. The report's `end` is "results", "menu" or
    /// "left" as in sim, "cap" when the recording stops before its match has ended, or "diverged".
    SimReport play();
    /// Plays the recording up to and including its next frame, and the hash after it if there is one;
    /// false, having played nothing, once all of it has played or it diverged.
    bool step();
    /// The report so far, with the stored values as they are now.
    SimReport report();
    /// The unscaled time of the frame step() played last.
    float lastFrameTime() const { return lastFrameTime_; }
    /// The first second whose hash differed (play() stopped after its frame), with what differed.
    const std::optional<int>& divergedAt() const { return divergedAt_; }
    const std::string& divergence() const { return divergence_; }
    const RecordingHeader& header() const { return recording_.header; }
    GameSession& session() { return *session_; }

    /// Plays `options` and prints the report as `sim` does (text, or one JSON document) on `out`, a refusal
    /// or a divergence on `err`. Returns 0 when the whole recording played as recorded, 1 when it was
    /// refused or could not be played, 2 when it diverged.
    static int print(const ReplayOptions& options, bool json, std::ostream& out, std::ostream& err);

private:
    void request(const nlohmann::json& request);
    void frame(const RecordingEntry& entry);
    /// Follows the scene after a frame: scene changes, the match's watcher, the results.
    void observe();
    void checkHash(const RecordingEntry& entry);
    void diverge(const std::string& what);

    Recording recording_;
    std::string name_;
    ScratchFolder data_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<PositionHash> hash_;
    SimReport report_;
    std::unique_ptr<MatchWatcher> watcher_;
    std::string scene_;
    bool resultsRead_ = false;
    double matchStart_ = 0.0;
    double clock_ = 0.0; ///< unscaled seconds of the frames played
    float lastFrameTime_ = 0.0f;
    std::size_t next_ = 0; ///< the entry to play next
    int framesPlayed_ = 0; ///< of the frames entry next_, those played
    bool started_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    std::size_t noticesSeen_ = 0;
    std::optional<int> divergedAt_;
    std::string divergence_;
};

} // namespace app
