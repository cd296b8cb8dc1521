#pragma once

#include "app/DriverLimits.h"
#include "app/GameSession.h"
#include "app/SessionOptions.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Recorder;
class Request;

/// The automation protocol (docs/driver.md): one JSON request a line, one JSON answer a line.
/// No game exists until `start`; a second `start` replaces the first. Every request is checked in full
/// before it acts, so a bad one is answered with {"ok": false, "error": ...} and changes nothing; only a
/// request stopped by its time bound has acted, and its answer says so.
class Driver {
public:
    /// `defaults` fill the arguments `start` leaves out; with an empty data folder, `start` must name one.
    explicit Driver(SessionOptions defaults, DriverLimits limits = {});
    /// Speaks over a game that another front end runs (the window's script); `start` is refused.
    explicit Driver(GameSession& game, DriverLimits limits = {});
    ~Driver();

    /// Answers one request line (without the line break).
    std::string handle(std::string_view line);
    /// True once `quit` has been answered.
    bool finished() const { return finished_; }
    /// Answers every line of `in` on `out`, flushing each, until the end of input or `quit`. A line longer
    /// than the limit is answered with an error, without being read whole.
    void run(std::istream& in, std::ostream& out);

    /// Records the game the first `start` makes into `file` (docs/replay.md); a later `start` is refused, as
    /// the recording holds one game. Call before the first request.
    void recordInto(std::filesystem::path file) { recordFile_ = std::move(file); }

    /// The running game, or nullptr before `start`.
    GameSession* session() { return session_; }

private:
    using Handler = nlohmann::json (Driver::*)(const Request&);
    struct Command {
        std::string_view name;
        std::vector<std::string_view> arguments;
        bool needsGame;
        /// Changes the game: a recording keeps it once it has succeeded.
        bool recorded;
        Handler handler;
    };
    static const std::vector<Command>& commands();

    nlohmann::json answer(const Request& request);
    engine::World& world() { return session_->world(); }
    nlohmann::json progress();
    engine::Component& componentOf(engine::GameObject& object, const std::string& typeName);
    void checkScene(const std::string& name);
    static void checkFrameTime(const char* command, double dt);
    /// Runs `n` frames of `dt` (stopping before one once `until` is the active scene), and stops between
    /// frames with RequestStopped once the request has run past its time bound.
    void runFrames(const char* command, int n, double dt, const std::optional<std::string>& until);

    nlohmann::json start(const Request& r);
    nlohmann::json load(const Request& r);
    nlohmann::json frames(const Request& r);
    nlohmann::json run(const Request& r);
    nlohmann::json pointer(const Request& r);
    nlohmann::json axes(const Request& r);
    nlohmann::json click(const Request& r);
    nlohmann::json type(const Request& r);
    nlohmann::json call(const Request& r);
    nlohmann::json message(const Request& r);
    nlohmann::json native(const Request& r);
    nlohmann::json get(const Request& r);
    nlohmann::json set(const Request& r);
    nlohmann::json object(const Request& r);
    nlohmann::json find(const Request& r);
    nlohmann::json storeGet(const Request& r);
    nlohmann::json storeSet(const Request& r);
    nlohmann::json nativeCalls(const Request& r);
    nlohmann::json sounds(const Request& r);
    nlohmann::json log(const Request& r);
    nlohmann::json scene(const Request& r);
    nlohmann::json quit(const Request& r);

    SessionOptions defaults_;
    DriverLimits limits_;
    std::chrono::steady_clock::time_point requestStarted_;
    std::unique_ptr<GameSession> owned_;
    std::filesystem::path recordFile_;
    /// Records the owned game; made after it and gone before it.
    std::unique_ptr<Recorder> recorder_;
    GameSession* session_ = nullptr;
    bool attached_ = false;
    bool finished_ = false;
    /// How many of the session's settings notices earlier answers carried.
    std::size_t noticesSeen_ = 0;
};

} // namespace app
