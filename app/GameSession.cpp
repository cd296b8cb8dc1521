/*
 * Builds a playable world from the session options and keeps handles on the parts a front end
 * drives. The constructor fills a Services bundle and moves it into the world, while the session
 * keeps plain pointers to the native side, input, audio and settings inside it. Each frame then
 * passes through the world, an optional recorder and a retry of unsaved settings. Problems met
 * while opening the settings wait in a list until the world, and with it the log, exists.
 */
#include "app/GameSession.h"

#include "app/replay/AnswerTap.h"
#include "app/replay/Recorder.h"
#include "engine/content/ContentLibrary.h"
#include "game/GameTypes.h"
#include "match/ArenaSceneCheck.h"
#include "platform/bullet/BulletPhysics.h"
#include "platform/headless/DesktopNativeActivity.h"
#include "platform/headless/EnvironmentLanguage.h"
#include "platform/headless/NoNativeActivity.h"
#include "platform/headless/ScriptedNativeActivity.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/FetchHttpClient.h"
#else
#include "platform/curl/CurlHttpClient.h"
#endif

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace app {

namespace {

// Throws if the file cannot be opened; `what` names its role in the message, as in "cannot read
// the desktop channel file" before the path.
std::string readFile(const std::filesystem::path& file, const char* what) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read the ") + what + " " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void GameSession::registerTypes() {
    // The flag is shared by the whole process, so further sessions, even on other threads, do not
    // register the types again.
    static std::once_flag once;
    std::call_once(once, registerGameTypes);
}

GameSession::GameSession(const SessionOptions& options) : options_(options) {
    registerTypes();
    engine::Services services;
    // The language first: a bad --lang is the cheapest mistake to report, before any file is touched.
    services.language = std::make_unique<platform::EnvironmentLanguage>(options_.lang);
    auto scenes = std::make_unique<engine::ContentLibrary>(options_.contentDir);
    // A scene the game could not play is refused when it is loaded, naming what it lacks.
    scenes->setSceneCheck(ArenaSceneCheck::problems);
    services.scenes = std::move(scenes);
    auto tap = std::make_unique<AnswerTap>(makeNative());
    // Taken before the move below leaves the local pointer empty; input and audio follow the same
    // order.
    tap_ = tap.get();
    services.native = std::move(tap);
    services.settings = openSettings();
    auto input = std::make_unique<platform::ScriptedInput>();
    input_ = input.get();
    services.input = std::move(input);
    auto audio = std::make_unique<platform::RecordingAudio>();
    audio_ = audio.get();
    services.audio = std::move(audio);
#ifdef __EMSCRIPTEN__
    // The page's fetch, asking the page's own origin.
    services.http = std::make_unique<platform::FetchHttpClient>();
#else
    services.http = std::make_unique<platform::CurlHttpClient>();
#endif
    services.physics = std::make_unique<platform::BulletPhysics>();
    world_ = std::make_unique<engine::World>(std::move(services), options_.seed);
    // Opening the settings came before the world, so its warnings can reach the log only now.
    for (const std::string& warning : warnings_) world_->log().write(warning);
}

GameSession::~GameSession() {
    // Members are still alive in the destructor body, so the settings and the log inside the world
    // can be used for one last save.
    if (!settings_ || !settings_->unsaved()) return;
    settings_->saveKept();
    if (settings_->unsaved())
        writeLog("Progress kept unsaved is lost as the game ends: the settings file still takes no writes");
}

void GameSession::frame(float dt) {
    world_->frame(dt);
    // Told after the world has run, so the recorder sees the frame's finished state.
    if (recorder_) recorder_->frameDone(dt);
    settings_->retry();
}

void GameSession::record(Recorder* recorder) {
    // The bare pointer is held here and in the listener, so pass null before the recorder is
    // destroyed; that clears both.
    recorder_ = recorder;
    if (recorder) tap_->listen([recorder](const engine::NativeAnswer& answer) { recorder->answer(answer); });
    else tap_->listen({});
}

std::unique_ptr<engine::SettingsStore> GameSession::openSettings() {
    const std::filesystem::path file = options_.dataDir / "settings.db";
    platform::SqliteSettingsStore::Options storeOptions;
    // This callback and the notice callback below capture `this`, so the session must stay at its
    // address while the store lives.
    storeOptions.damagedValue = [this](const std::string& what) {
        writeLog("Stored progress had a damaged value: " + what);
        // The player hears of it once; the log names every key.
        if (std::exchange(damageTold_, true)) return;
        // tell() logs too: with a world running, three damaged values give four log lines but one
        // notice.
        tell("Stored progress had a damaged value, read as missing: " + what);
    };
    std::unique_ptr<platform::SqliteSettingsStore> store;
    try {
        store = std::make_unique<platform::SqliteSettingsStore>(file, storeOptions);
    } catch (const platform::SettingsFileMovedAside& moved) {
        // Only a file moved aside starts afresh; any other failure (a lock, permissions) is reported as it is.
        store = std::make_unique<platform::SqliteSettingsStore>(file, storeOptions);
        // A failure of the second opening is not caught here and ends the construction.
        warnings_.emplace_back(std::string("Stored settings started afresh: ") + moved.what());
    }
    // Asked now, as the store moves into the retrying wrapper below.
    settingsWriteProblem_ = store->writeProblem();
    if (!settingsWriteProblem_.empty())
        warnings_.emplace_back("Stored settings will not be saved: settings file \"" + file.string() +
                               "\": " + settingsWriteProblem_);
    auto kept = std::make_unique<engine::RetryingSettingsStore>(std::move(store),
                                                                [this](const std::string& notice) { tell(notice); });
    settings_ = kept.get();
    return kept;
}

void GameSession::tell(const std::string& notice) {
    settingsNotices_.push_back(notice);
    writeLog(notice);
}

std::unique_ptr<platform::RecordingNativeActivity> GameSession::makeNative() {
    std::unique_ptr<platform::RecordingNativeActivity> side;
    switch (options_.native) {
    case NativeSide::Scripted: side = std::make_unique<platform::ScriptedNativeActivity>(); break;
    case NativeSide::None: side = std::make_unique<platform::NoNativeActivity>(); break;
    case NativeSide::Desktop:
        side = std::make_unique<platform::DesktopNativeActivity>(
            readFile(options_.contentDir / "native" / "desktop-channel.json", "desktop channel file"),
            [this](std::string line) { writeLog(std::move(line)); });
        break;
    }
    // Points at the inner activity, not at the tap the constructor wraps around it.
    native_ = side.get();
    return side;
}

void GameSession::writeLog(std::string line) {
    // Without a world there is no log, and the line is dropped.
    if (world_) world_->log().write(std::move(line));
}

} // namespace app
