#include "platform/headless/RecordingAudio.h"

#include <utility>

namespace platform {

void RecordingAudio::play(const std::string& source, const std::string&, bool) {
    events_.push_back({source, "play"});
}

void RecordingAudio::stop(const std::string& source) {
    events_.push_back({source, "stop"});
}

std::vector<RecordingAudio::Event> RecordingAudio::takeEvents() {
    return std::exchange(events_, {});
}

} // namespace platform
