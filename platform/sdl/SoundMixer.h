#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Mixes the sounds that play into one mono stream. Each sound object has one voice: playing it again
/// starts it over, a looped one plays until stopped. Sounds are rendered once per name and kept.
/// Under them runs one music loop with a volume and mute of its own.
/// Not thread-safe: the audio device's owner locks around calls.
class SoundMixer {
public:
    explicit SoundMixer(int sampleRate) : sampleRate_(sampleRate) {}

    void play(const std::string& source, const std::string& clip, bool loop);
    void stop(const std::string& source);
    /// 0 to 1; values outside are clamped.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    bool playing(const std::string& source) const { return voices_.count(source) != 0; }

    /// The music loop that plays from now on (null: none). The loop already playing goes on where it is.
    void setMusic(std::shared_ptr<const std::vector<float>> loop);
    /// 0 to 1; values outside are clamped.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setMusicMuted(bool muted) { musicMuted_ = muted; }
    bool musicMuted() const { return musicMuted_; }

    /// Fills `out` with the next `count` samples and moves the voices on; finished one-shots are dropped.
    void mix(float* out, int count);

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t position = 0;
        bool loop = false;
    };

    std::shared_ptr<const std::vector<float>> sound(const std::string& name);

    int sampleRate_;
    float volume_ = 0.8f;
    bool muted_ = false;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> sounds_;
    std::map<std::string, Voice> voices_;
    std::shared_ptr<const std::vector<float>> music_;
    std::size_t musicPosition_ = 0;
    float musicVolume_ = 0.5f;
    bool musicMuted_ = false;
};

} // namespace platform
