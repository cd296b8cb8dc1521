/*
 * Rebuilds the game a recording started from and feeds it the recorded entries in order. The
 * constructor refuses a recording of another build or content before it creates the session in a
 * scratch folder. Each step() then applies requests and answers until it has played one frame, and
 * observe() turns what that frame changed into report events. A differing hash or a failed request
 * sets divergedAt_, which ends the stepping. print() runs all of this, with or without a window,
 * and turns the outcome into output and an exit code.
 */
#include "app/replay/Replayer.h"

#include "app/FirstStartHold.h"
#include "app/SaveTransfer.h"
#include "app/replay/BuildVersion.h"
#include "app/replay/ContentVersion.h"
#include "app/replay/RecordingReader.h"
#include "app/replay/ReplayWindow.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/StoredKeys.h"

#include <chrono>
#include <cmath>
#include <ostream>

namespace app {

using nlohmann::json;

namespace {

/// The recording's stored settings, each checked as an imported save's are.
void checkSettings(const json& settings, const SaveFile::Wardrobe& wardrobe, const std::string& name) {
    for (const auto& [key, value] : settings.items()) {
        const std::string problem = SaveFile::problem(key, value, wardrobe);
        if (!problem.empty())
            throw RecordingRefused(name + " starts on stored settings the game does not keep: \"" + key + "\" " +
                                   problem);
    }
}

// False as well when the scene has no such object, or the object lacks the component, so any scene
// can be asked.
bool holdsMatch(engine::World& world) {
    const engine::GameObject* holder = world.find(contract::arena::GameManager);
    const GameManager* gm = holder ? holder->getComponent<GameManager>() : nullptr;
    return gm && !gm->inMenu;
}

} // namespace

Replayer::Replayer(const ReplayOptions& options)
    : recording_(RecordingReader::read(options.file)), name_("\"" + options.file.string() + "\"") {
    const RecordingHeader& header = recording_.header;
    if (header.build != buildVersion())
        throw RecordingRefused(name_ + " was recorded by another build (" + header.build + "); this one is " +
                               buildVersion() + ": only a build of the same kind plays it back as it was played");
    const std::string content = contentVersion(options.contentDir);
    if (header.content != content)
        throw RecordingRefused(name_ + " was recorded on other content (version " + header.content +
                               "); the content folder \"" + options.contentDir.string() + "\" is version " + content +
                               ": it would play another game");
    const SaveFile::Wardrobe wardrobe = SaveFile::Wardrobe::fromContent(options.contentDir);
    // Checked before anything is imported, so one bad setting refuses the recording before a
    // session exists.
    checkSettings(header.settings, wardrobe, name_);

    SessionOptions session;
    session.dataDir = data_.path();
    session.seed = header.seed;
    session.lang = header.lang;
    // Calls succeed or fail as they did; the answers come from the recording alone.
    session.native = header.native == NativeSide::None ? NativeSide::None : NativeSide::Scripted;
    session.contentDir = options.contentDir;
    // The settings must be in the data folder before the session is created on it, so that the
    // game starts from them. With none recorded the folder stays fresh.
    if (!header.settings.empty()) SaveTransfer(data_.path(), wardrobe).importEntries(header.settings, false);
    session_ = std::make_unique<GameSession>(session);
    session_->world().log().setEcho(false);
    driver_ = std::make_unique<Driver>(*session_);
    hash_ = std::make_unique<PositionHash>(session_->world());
    report_.scene = header.details.value("scene", "");
    report_.seed = header.seed;
}

// Members go in reverse order of declaration: the watcher, hash and driver before the session they
// work on, and the session before the scratch folder that holds its data.
Replayer::~Replayer() = default;

SimReport Replayer::play() {
    while (step()) {}
    return report();
}

// One call passes over any number of requests and answers but returns after a single frame. For a
// request followed by a run of 3 frames, the first call plays the request and frame 1 and leaves
// next_ on the run; the third call finishes the run and moves next_ on. Entries after the last
// frame are still applied, in the call that returns false.
bool Replayer::step() {
    engine::World& world = session_->world();
    if (!started_) {
        started_ = true;
        // Wall time starts with the first step, so reading the recording and starting the game are
        // not counted.
        wallStart_ = std::chrono::steady_clock::now();
        report_.end = "cap";
        for (const std::string& warning : session_->warnings()) report_.add(world.time().time(), "store", warning);
    }
    for (; next_ < recording_.entries.size() && !divergedAt_; ++next_) {
        const RecordingEntry& entry = recording_.entries[next_];
        switch (entry.kind) {
        case RecordingEntry::Kind::Frames:
            frame(entry);
            if (++framesPlayed_ < entry.count) return true;
            framesPlayed_ = 0;
            // The hash after the frame belongs to this step.
            if (next_ + 1 < recording_.entries.size() &&
                recording_.entries[next_ + 1].kind == RecordingEntry::Kind::Hash)
                checkHash(recording_.entries[++next_]);
            ++next_;
            return true;
        case RecordingEntry::Kind::Request: request(entry.request); break;
        case RecordingEntry::Kind::Answer: world.postNativeAnswer(entry.answer); break;
        case RecordingEntry::Kind::Hash: checkHash(entry); break;
        }
    }
    return false;
}

// Can be called at any point and more than once, since it overwrites these fields and leaves the
// events alone. Simulated time counts from the start of the latest match, or from zero when no
// match came.
SimReport Replayer::report() {
    engine::World& world = session_->world();
    engine::SettingsStore& store = world.settings();
    report_.storedGold = store.getInt(keys::Gold);
    report_.storedLevel = store.getInt(keys::Level);
    report_.storedStage = store.getInt(keys::CurrentStage);
    report_.simulatedSeconds = world.time().time() - matchStart_;
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    return report_;
}

// Holds, canvas sizes and scene loads are applied to the world directly; any other command goes to
// the driver as text, as a live request would. A failure is a divergence, not an exception,
// because the recorded game would no longer be the one playing.
void Replayer::request(const json& request) {
    if (divergedAt_) return;
    engine::World& world = session_->world();
    const std::string command = request["cmd"].get<std::string>();
    if (command == "hold") {
        holdFirstStart(world);
        return;
    }
    if (command == "canvas") {
        world.setCanvasSize({request.value("width", 1280.0f), request.value("height", 720.0f)});
        return;
    }
    if (command == "load") {
        // The frame the load ran is recorded as a frame of its own.
        const bool loaded = request.contains("index") ? world.loadScene(request.value("index", -1))
                                                      : world.loadScene(request.value("scene", std::string()));
        if (!loaded) diverge("the recorded " + request.dump() + " found no such scene");
        return;
    }
    const json answer = json::parse(driver_->handle(request.dump()));
    // An answer without "ok" counts as failed.
    if (!answer.value("ok", false))
        diverge("the recorded request " + request.dump() + " failed here: " + answer.value("error", std::string()));
}

void Replayer::frame(const RecordingEntry& entry) {
    platform::ScriptedInput& input = session_->input();
    // The recorded poll: a press or a release shows on the frame it came before.
    if (entry.input.pointerDown) input.setPointer(true);
    if (entry.input.pointerUp) input.setPointer(false);
    input.setAxes(entry.input.horizontal, entry.input.vertical);
    session_->frame(entry.frameTime);
    // Sums the recorded frame times apart from the world's own clock; diverge() takes its second
    // from here.
    clock_ += entry.frameTime;
    lastFrameTime_ = entry.frameTime;
    observe();
}

void Replayer::observe() {
    engine::World& world = session_->world();
    const std::vector<std::string>& notices = session_->settingsNotices();
    // The index carries over between frames, so each notice is reported once.
    for (; noticesSeen_ < notices.size(); ++noticesSeen_)
        report_.add(world.time().time(), "store", notices[noticesSeen_]);
    if (world.activeScene() != scene_) {
        scene_ = world.activeScene();
        report_.add(world.time().time(), "scene", "scene \"" + scene_ + "\"", {{"scene", scene_}});
        // Leaving a match replaces its outcome, even "results": going to the main menu gives
        // "menu", any other scene "left". If the new scene holds a match too, the end is set back
        // to "cap" below.
        if (watcher_) {
            report_.end = scene_ == contract::scene::MainMenu ? "menu" : "left";
            watcher_.reset();
        }
        if (holdsMatch(world)) {
            // As in sim: the watcher follows from the frame after the scene came.
            watcher_ = std::make_unique<MatchWatcher>(world, report_);
            watcher_->attach(0.0);
            matchStart_ = world.time().time();
            resultsRead_ = false;
            report_.end = "cap";
        }
        return;
    }
    if (!watcher_) return;
    watcher_->observe();
    // The flag lets the results be read once per match, though the button may show for many
    // frames; a new match clears it.
    if (!resultsRead_ && watcher_->resultsShown()) {
        report_.add(watcher_->now(), "nothx", "the no-thanks button shows");
        watcher_->readResults();
        report_.end = "results";
        resultsRead_ = true;
    }
}

void Replayer::checkHash(const RecordingEntry& entry) {
    const std::string now = hash_->take();
    if (now == entry.hash) return;
    // Takes the second the recording names, where diverge() has to work it out from the frames
    // played.
    divergedAt_ = entry.second;
    divergence_ = "the fighters' positions at second " + std::to_string(entry.second) + " hash to " + now +
                  ", the recording's to " + entry.hash;
    report_.end = "diverged";
}

void Replayer::diverge(const std::string& what) {
    // Rounded down to a whole second: 12.75 seconds played gives second 12.
    divergedAt_ = static_cast<int>(std::floor(clock_));
    divergence_ = what;
    report_.end = "diverged";
}

int Replayer::print(const ReplayOptions& options, bool asJson, std::ostream& out, std::ostream& err) {
    // Declared outside the try block because the replayer ends with it, and the printing below
    // still needs these copies.
    SimReport report;
    std::optional<int> divergedAt;
    std::string divergence;
    try {
        Replayer replayer(options);
        if (options.window) {
            ReplayWindow(replayer, options.contentDir, 1280, 720).run(options.screenshot);
            report = replayer.report();
        } else {
            report = replayer.play();
        }
        divergedAt = replayer.divergedAt();
        divergence = replayer.divergence();
    } catch (const std::exception& error) {
        err << "dash-arena replay: " << error.what() << '\n';
        return 1;
    }
    if (asJson) {
        json document = report.toJson();
        if (divergedAt) document["divergedAt"] = *divergedAt;
        out << document.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    } else {
        report.printText(out);
    }
    // A diverged replay has already printed its report up to that point; the reason follows on err
    // and the exit code is 2.
    if (!divergedAt) return 0;
    err << "dash-arena replay: the replay diverged at second " << *divergedAt << ": " << divergence << '\n';
    return 2;
}

} // namespace app
