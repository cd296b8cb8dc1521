#pragma once

#include "app/Driver.h"
#include "platform/sdl/WindowEvent.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace platform {
class CanvasLayout;
}

namespace app {

class GameSession;

/// The window's script (`dash-arena play --script FILE`, docs/driver.md): driver requests, one a line,
/// run against the game the window shows, the answers written to `out`. Between frames the window asks it
/// to run lines until one lets time pass (frames, run, screenshot); what a line does to the window (taps,
/// keys, typed text, a focus loss) comes out as plain window events, which the window handles as it
/// handles a person's.
class WindowScript {
public:
    /// Throws std::runtime_error naming the file when it cannot be read.
    WindowScript(const std::filesystem::path& file, GameSession& session, std::ostream& out);

    /// Runs lines until one waits for frames or a screenshot; the events they ask for are appended to
    /// `events`. `played` is the window's time so far, `layout` places canvas points in the window.
    /// False when a line asks to quit.
    bool runLines(double played, const platform::CanvasLayout& layout, std::deque<platform::WindowEvent>& events);
    /// True while lines are left or one waits; once false, the window is the person's.
    bool running() const { return !lines_.empty() || wait_ || shot_; }

    /// The file the frame just drawn is to be written to, when a line asked for one.
    const std::optional<std::filesystem::path>& screenshot() const { return shot_; }
    /// The picture is written: answers the line that asked for it.
    void screenshotTaken();
    /// After a frame is shown: counts it against the line that waits, and answers that line once its
    /// wait is over (with `drawn`, the frames the window has drawn so far).
    void frameShown(double played, std::int64_t drawn);

private:
    struct Wait {
        nlohmann::json request;
        int framesLeft = 0;
        double until = 0.0;
        std::string untilScene;
    };

    /// Answers a request the window handles itself; nullopt for one the driver answers, null for one
    /// answered later.
    std::optional<nlohmann::json> windowRequest(const nlohmann::json& request, double played,
                                                const platform::CanvasLayout& layout,
                                                std::deque<platform::WindowEvent>& events);
    void answer(nlohmann::json answer, const nlohmann::json& request);

    GameSession* session_;
    std::ostream* out_;
    Driver driver_;
    std::deque<std::string> lines_;
    std::optional<Wait> wait_;
    std::optional<std::filesystem::path> shot_;
    nlohmann::json shotRequest_;
};

} // namespace app
