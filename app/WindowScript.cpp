/*
 * Plays a script of JSON requests against a live game, in step with the window's frames. runLines
 * takes lines from the queue and either answers at once, passes the line to the driver, or parks
 * it in wait_ or shot_, which stops the loop. The window then shows a frame and reports back
 * through frameShown or screenshotTaken; these answer the parked request and clear it, so that the
 * next runLines can go on. Answers therefore come out in the order of the lines.
 */
#include "app/WindowScript.h"

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/gl/CanvasLayout.h"

#include <fstream>
#include <ostream>
#include <stdexcept>

namespace app {

using nlohmann::json;
using platform::WindowEvent;

namespace {

/// Typed text is delivered in pieces of at most this many bytes, cut between characters, as a system's
/// text input delivers a long paste.
constexpr std::size_t kTextPiece = 31;

WindowEvent event(WindowEvent::Type type) {
    WindowEvent e;
    e.type = type;
    return e;
}

/// A key or button tapped: the press, then its release.
void pressAndRelease(WindowEvent press, WindowEvent::Type release, std::deque<WindowEvent>& events) {
    // The same event is pushed twice with only its type changed, so the release names the same key
    // or button as the press.
    events.push_back(press);
    press.type = release;
    events.push_back(press);
}

} // namespace

WindowScript::WindowScript(const std::filesystem::path& file, GameSession& session, std::ostream& out)
    : session_(&session), out_(&out), driver_(session) {
    // The whole script is read here, so later changes to the file have no effect on the run. Empty
    // lines are dropped and get no answer.
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the script " + file.string());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines_.push_back(line);
}

bool WindowScript::runLines(double played, const platform::CanvasLayout& layout, std::deque<WindowEvent>& events) {
    // A parked request blocks the lines after it, so at most one of wait_ and shot_ is set at a
    // time.
    while (!lines_.empty() && !wait_ && !shot_) {
        const std::string line = std::move(lines_.front());
        lines_.pop_front();
        json request;
        try {
            request = json::parse(line);
        } catch (const std::exception&) {
            *out_ << driver_.handle(line) << '\n' << std::flush; // the driver words the error
            continue;
        }
        // The driver still answers the quit, and the lines behind it are not run.
        if (request.is_object() && request.value("cmd", "") == "quit") {
            *out_ << driver_.handle(line) << '\n' << std::flush;
            return false;
        }
        // Three outcomes: no value means the driver must handle the line, a JSON null means the
        // answer comes after a later frame, and anything else is written now. An exception becomes
        // an answer with "ok" false, and the script carries on.
        std::optional<json> answered;
        try {
            answered = windowRequest(request, played, layout, events);
        } catch (const std::exception& error) { answered = json{{"ok", false}, {"error", error.what()}}; }
        if (!answered) *out_ << driver_.handle(line) << '\n' << std::flush;
        else if (!answered->is_null()) answer(*answered, request);
    }
    return true;
}

std::optional<json> WindowScript::windowRequest(const json& request, double played,
                                                const platform::CanvasLayout& layout, std::deque<WindowEvent>& events) {
    if (!request.is_object()) return std::nullopt;
    const std::string cmd = request.value("cmd", "");
    if (cmd == "frames") {
        // The request is kept whole because frameShown tells "frames" from "run" by its "cmd" and
        // answer needs its "id".
        wait_ = Wait{request, request.value("n", 1), 0.0, ""};
        return json(nullptr); // answered when the frames have run
    }
    if (cmd == "run") {
        // The deadline is absolute: 0.5 seconds asked for at 2.0 played ends at 2.5. With
        // "until_scene" the run ends at the scene or the deadline, whichever comes first.
        wait_ = Wait{request, 0, played + request.value("seconds", 0.0), request.value("until_scene", "")};
        return json(nullptr);
    }
    if (cmd == "screenshot") {
        shot_ = request.at("file").get<std::string>();
        shotRequest_ = request;
        return json(nullptr);
    }
    if (cmd == "tap" || cmd == "mouse") {
        // Points are in canvas units here and in the answer; only the events carry window
        // positions. A named object replaces x and y with its own position.
        engine::Vec2 at(request.value("x", 0.0f), request.value("y", 0.0f));
        if (request.contains("object")) {
            const std::string name = request.at("object").get<std::string>();
            engine::GameObject* object = session_->world().find(name);
            if (!object) throw std::runtime_error("no active object \"" + name + "\"");
            const engine::Vec3 p = object->transform().position();
            at = {p.x, p.y};
        }
        // A tap always presses. A mouse request presses or releases as its "down" says, and
        // without "down" it only moves the pointer.
        const std::optional<bool> down = cmd == "tap" ? std::optional<bool>(true)
                                         : request.contains("down")
                                             ? std::optional<bool>(request.at("down").get<bool>())
                                             : std::nullopt;
        // The move goes first so the pointer is already at the point when the button changes. A
        // tap thus yields move, down, up, all at one position. Everything that can refuse the
        // request has run by now, so a refused one leaves no events behind.
        WindowEvent move = event(WindowEvent::Type::PointerMove);
        move.position = layout.toWindow(at);
        events.push_back(move);
        if (down) {
            move.type = *down ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
            events.push_back(move);
        }
        if (cmd == "tap") {
            move.type = WindowEvent::Type::PointerUp;
            events.push_back(move);
        }
        return json{{"ok", true}, {"x", at.x}, {"y", at.y}};
    }
    if (cmd == "blur") {
        events.push_back(event(WindowEvent::Type::FocusLost));
        return json{{"ok", true}};
    }
    if (cmd == "text") {
        const std::string text = request.at("text").get<std::string>();
        for (std::size_t at = 0; at < text.size();) {
            // Takes up to 31 bytes, then steps back while the next piece would begin inside a
            // character. With 30 ASCII letters and then "é", byte 31 is the second half of "é", so
            // n drops to 30 and the next piece starts with the whole "é". The parser accepts only
            // valid UTF-8, whose characters have at most four bytes, so n stays above zero and the
            // loop advances.
            std::size_t n = std::min(text.size() - at, kTextPiece);
            while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
            WindowEvent typed = event(WindowEvent::Type::Text);
            typed.text = text.substr(at, n);
            events.push_back(std::move(typed));
            at += n;
        }
        return json{{"ok", true}};
    }
    if (cmd == "button") {
        const std::string name = request.at("button").get<std::string>();
        const std::optional<platform::ControllerButton> button = platform::controllerButtonNamed(name);
        // Thrown before anything is queued; runLines turns it into the answer.
        if (!button) throw std::runtime_error("no controller button \"" + name + "\"");
        WindowEvent press = event(WindowEvent::Type::ButtonDown);
        press.button = *button;
        pressAndRelease(press, WindowEvent::Type::ButtonUp, events);
        return json{{"ok", true}};
    }
    if (cmd == "key") {
        const std::string name = request.at("key").get<std::string>();
        const std::optional<platform::Key> key = platform::keyNamed(name);
        if (!key) throw std::runtime_error("no key \"" + name + "\"");
        WindowEvent press = event(WindowEvent::Type::KeyDown);
        press.key = *key;
        pressAndRelease(press, WindowEvent::Type::KeyUp, events);
        return json{{"ok", true}};
    }
    return std::nullopt;
}

void WindowScript::answer(json answer, const json& request) {
    // The "id" is copied back as it came, whatever its JSON type, so a reader can match answers to
    // requests.
    if (request.is_object() && request.contains("id")) answer["id"] = request["id"];
    *out_ << answer.dump() << '\n' << std::flush;
}

void WindowScript::screenshotTaken() {
    if (!shot_) return;
    // Answered before the reset, since the answer reads the path from shot_. The reset is what
    // lets runLines continue.
    answer(json{{"ok", true}, {"file", shot_->string()}}, shotRequest_);
    shot_.reset();
    shotRequest_ = nullptr;
}

void WindowScript::frameShown(double played, std::int64_t drawn) {
    if (!wait_) return;
    const engine::World& world = session_->world();
    bool done = false;
    // The scene is tested first, so reaching it ends a run early. "frames" counts down once for
    // each shown frame, so n = 1 ends at the next one, and so does 0 or less. A timed run allows
    // 1e-9 s for rounding, as a sum of frame times can land just under the deadline and would cost
    // an extra frame.
    if (!wait_->untilScene.empty() && world.activeScene() == wait_->untilScene) done = true;
    else if (wait_->request.value("cmd", "") == "frames") done = --wait_->framesLeft <= 0;
    else done = played + 1e-9 >= wait_->until;
    if (!done) return;
    answer(json{{"ok", true},
                {"frame", world.time().frameCount()},
                {"time", world.time().time()},
                {"scene", world.activeScene()},
                {"drawn", drawn}},
           wait_->request);
    wait_.reset();
}

} // namespace app
