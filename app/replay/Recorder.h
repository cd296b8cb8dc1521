#pragma once

#include "app/replay/PositionHash.h"
#include "app/replay/RecordingWriter.h"

#include <filesystem>
#include <string>

namespace app {

class GameSession;

/// Records a game session from now on into a file (RecordingWriter): the header from the session's
/// options, the stored settings as they are now and the content folder's version, then every frame the
/// session runs, the native side's answers, the requests a front end reports, and once a simulated second
/// (the frames' unscaled time added up) the hash of the fighters' positions.
class Recorder {
public:
    /// Starts recording `session`, which must outlive the recorder or be detached from it first. Throws
    /// std::runtime_error when the file cannot be written or the settings or content cannot be read.
    Recorder(const std::filesystem::path& file, GameSession& session, std::string front,
             nlohmann::json details = nlohmann::json::object());
    /// Closes the recording and stops listening to the session.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// After each frame of the session (GameSession::frame calls it).
    void frameDone(float frameTime);
    /// A request that changed the game between frames, in the driver's words.
    void request(const nlohmann::json& request);
    /// An answer of the native side, arriving in the frame that is running.
    void answer(const engine::NativeAnswer& answer) { writer_.answer(answer); }
    /// Closes the recording; throws std::runtime_error when it could not be written whole.
    void close() { writer_.close(); }

private:
    static RecordingHeader headerOf(GameSession& session, std::string front, nlohmann::json details);

    GameSession& session_;
    RecordingWriter writer_;
    PositionHash hash_;
    double clock_ = 0.0; ///< unscaled seconds of the frames so far
    int nextSecond_ = 1;
};

} // namespace app
