/*
 * Keeps a map of voices and one music loop, and adds them into the caller's buffer on each mix
 * call. Starting a voice fetches its rendered samples from a cache, and mixing moves its read
 * position on, so playback progresses only as mix is called.
 */
#include "platform/sdl/SoundMixer.h"

#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <utility>

namespace platform {

std::shared_ptr<const std::vector<float>> SoundMixer::sound(const std::string& name) {
    auto& kept = sounds_[name];
    if (!kept) kept = std::make_shared<const std::vector<float>>(SoundSynth::render(name, sampleRate_));
    return kept;
}

void SoundMixer::play(const std::string& source, const std::string& clip, bool loop) {
    // The sound object's own name chooses the sound: the game's sound objects are known by name; a clip
    // name only speaks for objects the synthesizer does not know.
    const std::string& name = SoundSynth::hasRecipe(source) || clip.empty() ? source : clip;
    // Assigning replaces any voice under this source, so a replay starts again at sample 0 instead
    // of overlapping.
    voices_[source] = Voice{sound(name), 0, loop};
}

void SoundMixer::stop(const std::string& source) { voices_.erase(source); }

void SoundMixer::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundMixer::setMusic(std::shared_ptr<const std::vector<float>> loop) {
    if (loop == music_) return;
    // An empty loop is kept as null, because mix reads s[0] right after wrapping.
    music_ = loop && !loop->empty() ? std::move(loop) : nullptr;
    musicPosition_ = 0;
}

void SoundMixer::setMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundMixer::mix(float* out, int count) {
    std::fill(out, out + count, 0.0f);
    if (music_) {
        const std::vector<float>& s = *music_;
        // Muting zeroes the gain but the position still advances, so unmuted music does not resume
        // where it was silenced.
        const float musicGain = musicMuted_ ? 0.0f : musicVolume_;
        for (int i = 0; i < count; ++i) {
            if (musicPosition_ >= s.size()) musicPosition_ = 0;
            out[i] += s[musicPosition_++] * musicGain;
        }
    }
    const float gain = muted_ ? 0.0f : volume_;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = *v.samples;
        bool finished = false;
        for (int i = 0; i < count; ++i) {
            // The end is tested before reading: a 1024-sample one-shot mixed 512 at a time is
            // erased on the third call, and counts as playing until then.
            if (v.position >= s.size()) {
                if (!v.loop) {
                    finished = true;
                    break;
                }
                v.position = 0;
            }
            out[i] += s[v.position++] * gain;
        }
        it = finished ? voices_.erase(it) : std::next(it);
    }
    // Clamped only after summing: 0.8 + 0.5 gives 1.0.
    for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace platform
