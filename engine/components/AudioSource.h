#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace engine {

/// A sound object's player. Play and stop go to the world's audio output under the object's name.
/// A looped clip plays until stopped; a one-shot clip for `length` seconds of unscaled time.
class AudioSource : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    static void describe(ClassBuilder<AudioSource>& b);

    std::string clip;
    bool loop = false;
    float length = 1.0f;

    void play();
    void stop();
    bool isPlaying() const;

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
};

} // namespace engine
