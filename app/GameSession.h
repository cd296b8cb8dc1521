#pragma once

#include "app/SessionOptions.h"
#include "engine/core/World.h"
#include "engine/services/RetryingSettingsStore.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingNativeActivity.h"
#include "platform/headless/ScriptedInput.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class AnswerTap;
class Recorder;

/// One game process state: a World on the real services for a data folder (settings in
/// <data_dir>/settings.db, the content folder's scenes, physics, HTTP, the system language) with input,
/// audio and the native side kept reachable, so a driver can press, move and read what was played and asked.
///
/// Construction throws std::exception with a message naming what was wrong (a language code that is none,
/// an unreadable content folder or channel file, a settings file that cannot be read or made, or stays
/// locked). A settings file that is not a settings database is moved aside by the store; the session then
/// starts on a fresh one and keeps the store's message in warnings() and in the log. Settings that can be
/// read but not written (a read-only file, a full disk) start the session too, with a warning, and
/// settingsWriteProblem() says why, for a front end's notice that progress will not be saved.
///
/// While playing, a game step the settings file cannot take is kept and saved as soon as the file takes
/// writes again (engine::RetryingSettingsStore; frame() tries once a second), and a stored value of the
/// wrong type reads as missing. settingsNotices() lists what the player is told of these, once each.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    /// Tries once more to save kept progress; what is still unsaved is named in the log.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::World& world() { return *world_; }
    platform::ScriptedInput& input() { return *input_; }
    platform::RecordingAudio& audio() { return *audio_; }
    platform::RecordingNativeActivity& native() { return *native_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    /// Why the stored settings (the player's progress) will not be saved; empty when they will.
    const std::string& settingsWriteProblem() const { return settingsWriteProblem_; }
    /// What the player is told about the stored progress while playing, oldest first: that a stored value
    /// was damaged, that progress is kept unsaved, that it has been saved.
    const std::vector<std::string>& settingsNotices() const { return settingsNotices_; }
    /// The stored settings the game reads and writes.
    engine::RetryingSettingsStore& settings() { return *settings_; }

    /// What the session was made from.
    const SessionOptions& options() const { return options_; }

    /// Runs one frame of the world, then saves kept progress when it is time to try again; a recorder
    /// records the frame.
    void frame(float dt);
    /// Hands every frame and native answer from now on to `recorder` (nullptr: to none).
    void record(Recorder* recorder);
    /// The recorder, or nullptr: front ends report the requests that change the game to it.
    Recorder* recorder() const { return recorder_; }

    /// Registers every component and behaviour class of the game with the type registry, once.
    static void registerTypes();

private:
    std::unique_ptr<engine::SettingsStore> openSettings();
    std::unique_ptr<platform::RecordingNativeActivity> makeNative();
    void writeLog(std::string line);
    void tell(const std::string& notice);

    SessionOptions options_;
    std::vector<std::string> warnings_;
    std::string settingsWriteProblem_;
    std::vector<std::string> settingsNotices_;
    bool damageTold_ = false;
    engine::RetryingSettingsStore* settings_ = nullptr;
    platform::ScriptedInput* input_ = nullptr;
    platform::RecordingAudio* audio_ = nullptr;
    platform::RecordingNativeActivity* native_ = nullptr;
    AnswerTap* tap_ = nullptr;
    Recorder* recorder_ = nullptr;
    std::unique_ptr<engine::World> world_;
};

} // namespace app
