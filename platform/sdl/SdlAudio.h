#pragma once

#include "engine/services/AudioOutput.h"
#include "platform/sdl/MusicSynth.h"
#include "platform/sdl/SoundMixer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

/// The speakers: the game's sounds mixed on SDL's audio device. Without a device (none on the machine,
/// or SDL's audio cannot start) it stays silent, renders no music, and says so in `problem()`; the game plays on.
class SdlAudio : public engine::AudioOutput {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(const std::string& source, const std::string& clip, bool loop) override;
    void stop(const std::string& source) override;
    void setVolume(float volume);
    void setMuted(bool muted);
    /// The music loop to play under the sounds; the one already playing goes on where it is.
    void playMusic(MusicSynth::Track track);
    void setMusicVolume(float volume);
    void setMusicMuted(bool muted);

    /// Empty when the device plays; otherwise why there is no sound.
    const std::string& problem() const { return problem_; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    SoundMixer mixer_;
    /// Each track rendered the first time it plays, outside the device's lock.
    std::array<std::shared_ptr<const std::vector<float>>, 3> tracks_;
    std::uint32_t device_ = 0; ///< SDL's audio device id; 0 for none
    std::string problem_;
};

} // namespace platform
