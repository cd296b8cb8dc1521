// Driver request lines from outside: whatever a line holds, the driver answers it with one JSON object
// that says whether it worked, keeps going, and keeps its clock finite and moving forward. Requests that
// start a game or end it, and those that would run many frames, are left out so a run stays on its one
// data folder and stays quick; requests beyond the driver's bounds are kept, as they must be refused at once.
#include "app/Driver.h"
#include "engine/core/JsonInput.h"
#include "fuzz/FuzzTarget.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The driver's bound on the frames of one request (docs/driver.md), and what a quick run may take.
constexpr double kBound = 1'000'000;
constexpr double kQuick = 100;

app::Driver& driver() {
    static fuzz::ScratchFolder folder("dash-driver-fuzz");
    static std::unique_ptr<app::Driver> instance = [] {
        app::SessionOptions defaults;
        defaults.contentDir = DASH_CONTENT_DIR;
        auto d = std::make_unique<app::Driver>(defaults);
        const nlohmann::json start = {{"cmd", "start"}, {"data_dir", folder.path().string()}};
        if (nlohmann::json::parse(d->handle(start.dump()))["ok"] != true) std::abort();
        d->session()->world().log().setEcho(false);
        if (nlohmann::json::parse(d->handle(R"({"cmd": "load", "index": 0})"))["ok"] != true) std::abort();
        return d;
    }();
    return *instance;
}

double numberOr(const nlohmann::json& request, const char* name, double fallback) {
    const auto it = request.find(name);
    return it != request.end() && it->is_number() ? it->get<double>() : fallback;
}

/// The frames a line would run when the driver took it, as far as the line shows.
double framesAsked(const nlohmann::json& request, const std::string& cmd) {
    if (cmd == "frames") return numberOr(request, "n", 0);
    if (cmd == "run") return numberOr(request, "seconds", 0) / numberOr(request, "dt", 1.0 / 60);
    return 0;
}

bool leftOut(const std::string& line) {
    nlohmann::json request;
    try {
        request = engine::JsonInput::parse(line);
    } catch (const engine::JsonInputError&) {
        return false; // the driver must refuse it
    }
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) return false;
    const std::string cmd = request["cmd"];
    const double frames = framesAsked(request, cmd);
    return cmd == "start" || cmd == "quit" || (frames > kQuick && frames <= kBound) || std::isnan(frames);
}

} // namespace

DASH_FUZZ_JSON_MUTATOR()

DASH_FUZZ_TARGET(DriverRequestFuzz) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos || leftOut(line)) return 0;
    app::Driver& d = driver();
    const double timeBefore = d.session()->world().time().time();
    const auto answer = nlohmann::json::parse(d.handle(line), nullptr, false);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
    // Nothing but "quit" ends the driver, and no request makes the clock infinite or run backwards.
    if (d.finished()) std::abort();
    const double time = d.session()->world().time().time();
    if (!std::isfinite(time) || time < timeBefore) std::abort();
    return 0;
}
