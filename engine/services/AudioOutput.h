#pragma once

#include <string>

namespace engine {

/// Where audio sources' play and stop go: a sound device, or a recorder without one.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// `source` is the sound object's name, `clip` the clip it holds.
    virtual void play(const std::string& source, const std::string& clip, bool loop) = 0;
    virtual void stop(const std::string& source) = 0;
};

} // namespace engine
