/*
 * Plays one match frame by frame and fills a SimReport with its course and its outcome. Each pass
 * of the loop steers, runs the frame, passes on new store notices and looks for a scene change
 * before the watcher observes. The pilot is handed the same watcher, so it steers by what was seen
 * up to the frame before. However the loop ends, the stored progress and the times are read once
 * after it.
 */
#include "app/MatchPlayer.h"

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "app/MatchWatcher.h"
#include "match/SceneContract.h"
#include "menu/StoredKeys.h"

#include <chrono>
#include <iostream>
#include <utility>

namespace app {

namespace {

/// While the progress line shows, a log line clears it first, so that the line starts on a clean line
/// of the terminal; the progress shows again after the frame. Lasts as long as the match, errors too.
class ProgressEcho {
public:
    // The sink holds `progress` by reference, so the line must outlive this object.
    ProgressEcho(engine::Log& log, ProgressLine& progress) : log_(log) {
        log_.setEchoSink([&progress](const std::string& line) {
            progress.clear();
            std::cerr << line << '\n';
        });
    }
    ~ProgressEcho() { log_.setEchoSink({}); }
    ProgressEcho(const ProgressEcho&) = delete;
    ProgressEcho& operator=(const ProgressEcho&) = delete;

private:
    engine::Log& log_;
};

} // namespace

MatchPlayer::MatchPlayer(GameSession& session, MatchPlayOptions options)
    : session_(session), options_(std::move(options)) {
    if (options_.progress) progress_.emplace(*options_.progress);
}

void MatchPlayer::play(SimReport& report, double clockStart, const std::string& label) {
    const auto wallStart = std::chrono::steady_clock::now();
    engine::World& world = session_.world();
    const std::string scene = world.activeScene();
    const double start = world.time().time();
    MatchWatcher watch(world, report);
    watch.attach(clockStart);
    Autopilot pilot(session_.input());
    report.end = "cap";
    // Stays empty without a progress line, which leaves the log's echo as it was.
    std::optional<ProgressEcho> echo;
    if (progress_) {
        progress_->begin(label);
        echo.emplace(world.log(), *progress_);
    }
    // A hook in aroundFrame must call this, since without it the game clock stands still and the
    // cap is never reached.
    const std::function<void()> frame = [&] { session_.frame(options_.frameTime); };
    while (world.time().time() - start < options_.maxSeconds) {
        pilot.steer(world, watch);
        if (options_.aroundFrame) options_.aroundFrame(world, frame);
        else frame();
        const std::vector<std::string>& notices = session_.settingsNotices();
        // The index outlives the match: with two notices reported earlier, a third one is found at
        // index 2 and is the only one added.
        for (; noticesSeen_ < notices.size(); ++noticesSeen_)
            report.add(world.time().time() - clockStart, "store", notices[noticesSeen_]);
        if (progress_) progress_->update(world.time().time() - start);
        // Comes before observe(), because the watcher was attached to the scene that has just
        // gone.
        if (world.activeScene() != scene) {
            report.add(world.time().time() - clockStart, "scene", "scene \"" + world.activeScene() + "\"",
                       {{"scene", world.activeScene()}});
            report.end = world.activeScene() == contract::scene::MainMenu ? "menu" : "left";
            break;
        }
        watch.observe();
        if (watch.resultsShown()) {
            report.add(watch.now(), "nothx", "the no-thanks button shows");
            watch.readResults();
            report.end = "results";
            break;
        }
    }
    echo.reset();
    if (progress_) progress_->clear();
    engine::SettingsStore& store = world.settings();
    report.storedGold = store.getInt(keys::Gold);
    report.storedLevel = store.getInt(keys::Level);
    report.storedStage = store.getInt(keys::CurrentStage);
    // Counted from the start of this match, unlike the events: with clockStart 100, a start at 130
    // and an end at 190, the last event is stamped 90 and this is 60.
    report.simulatedSeconds = world.time().time() - start;
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

} // namespace app
