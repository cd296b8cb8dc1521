/*
 * Starts and stops a clip on the world's audio output and works out from the clock whether it
 * still sounds.
 */
#include "engine/components/AudioSource.h"

#include "engine/core/World.h"

namespace engine {

void AudioSource::describe(ClassBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("length", &AudioSource::length)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    playing_ = true;
    startedAt_ = world().time().unscaledTime();
    world().audio().play(gameObject().name(), clip, loop);
}

void AudioSource::stop() {
    playing_ = false;
    world().audio().stop(gameObject().name());
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // A finished one-shot leaves playing_ set, so elapsed time decides: with length 1, started at
    // 5.0, it plays at 5.9 but not at 6.0.
    return loop || world().time().unscaledTime() - startedAt_ < static_cast<double>(length);
}

} // namespace engine
