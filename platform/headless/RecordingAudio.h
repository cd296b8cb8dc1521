#pragma once

#include "engine/services/AudioOutput.h"

#include <string>
#include <vector>

namespace platform {

/// Audio output without a device: keeps the sound objects played and stopped, in order, for the driver
/// and tests.
class RecordingAudio : public engine::AudioOutput {
public:
    struct Event {
        std::string object; ///< the sound object's name
        std::string event;  ///< "play" or "stop"
        bool operator==(const Event&) const = default;
    };

    /// Passes every play and stop on to `speaker` too (nullptr: to none); the speaker must outlive this.
    void forwardTo(engine::AudioOutput* speaker) { speaker_ = speaker; }

    void play(const std::string& source, const std::string& clip, bool loop) override;
    void stop(const std::string& source) override;

    /// The events since the last take, oldest first.
    std::vector<Event> takeEvents();
    /// Whether plays and stops are kept for takeEvents (they are at first). A run in which nobody takes
    /// them turns it off, so the record neither grows for as long as the run lasts nor allocates in play;
    /// turning it off drops what is kept.
    void keepRecord(bool keep);

private:
    std::vector<Event> events_;
    bool keep_ = true;
    engine::AudioOutput* speaker_ = nullptr;
};

} // namespace platform
