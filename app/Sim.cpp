/*
 * Plays one chosen scene and reports on it. A session first runs through its start-up scenes to
 * the first-start scene, is held there, and then loads the requested scene, which MatchPlayer
 * plays. Start-up, scene loads, store warnings and the match all add to the same report. When
 * recording, the loads and the hold are also passed to the recorder as requests, because they are
 * made here and not by the game.
 */
#include "app/Sim.h"

#include "app/FirstStartHold.h"
#include "app/GameSession.h"
#include "app/ReportOutput.h"
#include "app/ScratchFolder.h"
#include "app/replay/Recorder.h"
#include "engine/core/GameObject.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace app {

namespace {

/// The start-up scenes take a frame or two each; this many frames without reaching the first-start
/// scene means the build list leads elsewhere.
constexpr int kStartUpFrames = 600;

// Used to end error messages; the empty case is needed because back() on an empty list is
// undefined.
std::string lastLogLine(engine::World& world) {
    const auto& lines = world.log().lines();
    return lines.empty() ? std::string("no log line") : lines.back();
}

void checkScene(engine::World& world, const std::string& scene) {
    const auto& list = world.scenes().buildList();
    if (std::find(list.begin(), list.end(), scene) != list.end()) return;
    std::string names;
    // Builds a quoted list for the message, such as "A", "B".
    for (const std::string& s : list) names += (names.empty() ? "\"" : ", \"") + s + "\"";
    throw std::runtime_error("no scene \"" + scene + "\" in the build list (" + names + ")");
}

/// Runs the loading scene until the first-start scene is the active one; its creation steps have run.
void startUp(GameSession& session, float frameTime, SimReport& report) {
    engine::World& world = session.world();
    const auto& list = world.scenes().buildList();
    if (list.size() < 2) throw std::runtime_error("the build list needs the loading and the first-start scene");
    world.loadScene(0);
    if (Recorder* recorder = session.recorder()) recorder->request({{"cmd", "load"}, {"index", 0}});
    std::string seen;
    // Frame 0 passes no time; up to 600 timed frames follow before the start-up counts as failed.
    for (int frame = 0; frame <= kStartUpFrames; ++frame) {
        session.frame(frame == 0 ? 0.0f : frameTime);
        // seen starts empty, so the first scene is reported too, and each later one once per
        // switch.
        if (world.activeScene() != seen) {
            seen = world.activeScene();
            report.add(world.time().time(), "scene", "scene \"" + seen + "\"", {{"scene", seen}});
        }
        if (seen == list[contract::scene::firstStartBuildIndex]) return;
    }
    throw std::runtime_error("the start-up did not reach the first-start scene \"" +
                             list[contract::scene::firstStartBuildIndex] + "\" (" + lastLogLine(world) + ")");
}

} // namespace

SimReport Sim::run(const SimOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    SimReport report;
    report.scene = options.scene;
    report.seed = options.session.seed;

    SessionOptions sessionOptions = options.session;
    // Declared before the session, so it is destroyed after it: the folder outlives its user even
    // when an exception ends the run.
    std::optional<ScratchFolder> scratch;
    if (sessionOptions.dataDir.empty()) sessionOptions.dataDir = scratch.emplace().path();
    auto session = std::make_unique<GameSession>(sessionOptions);
    session->audio().keepRecord(false); // nobody reads what was played
    engine::World& world = session->world();
    // Done before the recorder exists, so an unknown scene name fails before any recording or
    // start-up.
    checkScene(world, options.scene);

    std::optional<Recorder> recorder;
    if (!options.record.empty())
        recorder.emplace(options.record, *session, "sim",
                         nlohmann::json{{"scene", options.scene}, {"maxSeconds", options.play.maxSeconds}});

    startUp(*session, options.play.frameTime, report);
    holdFirstStart(world);
    if (recorder) recorder->request({{"cmd", "hold"}});
    world.loadScene(options.scene);
    if (recorder) recorder->request({{"cmd", "load"}, {"scene", options.scene}});
    // A frame of zero length lets the load take effect without advancing game time; only then is
    // the active scene compared.
    session->frame(0.0f);
    if (world.activeScene() != options.scene)
        throw std::runtime_error("scene \"" + options.scene + "\" did not load: " + lastLogLine(world));
    const engine::GameObject* holder = world.find(contract::arena::GameManager);
    const GameManager* gm = holder ? holder->getComponent<GameManager>() : nullptr;
    // A scene without a GameManager, or with one in menu mode, has nothing for MatchPlayer to
    // play.
    if (!gm || gm->inMenu) throw std::runtime_error("scene \"" + options.scene + "\" holds no match");
    report.add(world.time().time(), "scene", "scene \"" + options.scene + "\"", {{"scene", options.scene}});

    for (const std::string& warning : session->warnings()) report.add(world.time().time(), "store", warning);
    MatchPlayer(*session, options.play).play(report, 0.0, "scene \"" + options.scene + "\"");
    if (recorder) recorder->close();
    // The recorder was built on the session, so it goes first. Both end before the clock is read,
    // which makes wallSeconds include their teardown.
    recorder.reset();
    session.reset();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

int Sim::print(const SimOptions& options, bool json, std::ostream& out, std::ostream& err) {
    // Reaching the cap is no exception: the report is still returned, and this test lets
    // printReport() tell such a run apart.
    return printReport([&] { return run(options); }, [](const SimReport& report) { return report.end == "cap"; }, json,
                       out, err);
}

} // namespace app
