/*
 * Logs each play and stop while recording is on, then passes it to the speaker if one is set.
 */
#include "platform/headless/RecordingAudio.h"

#include <utility>

namespace platform {

void RecordingAudio::play(const std::string& source, const std::string& clip, bool loop) {
    if (keep_) events_.push_back({source, "play"});
    if (speaker_) speaker_->play(source, clip, loop);
}

void RecordingAudio::stop(const std::string& source) {
    if (keep_) events_.push_back({source, "stop"});
    if (speaker_) speaker_->stop(source);
}

// The exchange leaves an empty list behind, so no event is handed out twice.
std::vector<RecordingAudio::Event> RecordingAudio::takeEvents() { return std::exchange(events_, {}); }

void RecordingAudio::keepRecord(bool keep) {
    keep_ = keep;
    if (!keep_) events_.clear();
}

} // namespace platform
