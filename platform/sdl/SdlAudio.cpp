/*
 * Opens a mono float output device and lets SDL pull samples from the mixer through a callback on
 * SDL's own thread. The public setters and players change that same mixer from the caller's
 * thread, so they take the device lock first. When the start fails, device_ stays 0 and the reason
 * is kept in problem_.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/SoundSynth.h"

#include <SDL.h>

namespace platform {

namespace {

/// Holds the device's lock for the lifetime of the guard, so the mixer is never changed mid-mix.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        // An id of 0 means no device was opened, so no callback runs and there is nothing to lock.
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    // A copy would unlock the device a second time.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

SdlAudio::SdlAudio() : mixer_(SoundSynth::kSampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = SoundSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no deviation from the wanted format, so SDL converts for the hardware and
    // the callback can count on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        problem_ = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts running only from here.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // Without a device the constructor has already balanced its own subsystem start, so quitting
    // again here would be one too many.
    if (!device_) return;
    // Closing ends the callback before mixer_, which it uses, is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int bytes) {
    // SDL gives the length in bytes: 4096 bytes are 1024 samples.
    static_cast<SdlAudio*>(self)->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SdlAudio::play(const std::string& source, const std::string& clip, bool loop) {
    DeviceLock lock(device_);
    mixer_.play(source, clip, loop);
}

void SdlAudio::stop(const std::string& source) {
    DeviceLock lock(device_);
    mixer_.stop(source);
}

void SdlAudio::setVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.setVolume(volume);
}

void SdlAudio::setMuted(bool muted) {
    DeviceLock lock(device_);
    mixer_.setMuted(muted);
}

void SdlAudio::playMusic(MusicSynth::Track track) {
    if (!device_) return;
    // The slot for None is never filled, so the mixer gets a null pointer for it.
    auto& loop = tracks_[static_cast<std::size_t>(track)];
    if (!loop && track != MusicSynth::Track::None)
        loop = std::make_shared<const std::vector<float>>(MusicSynth::render(track, SoundSynth::kSampleRate));
    // Taken only after rendering, since holding the lock during synthesis would keep the callback
    // waiting.
    DeviceLock lock(device_);
    mixer_.setMusic(loop);
}

void SdlAudio::setMusicVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.setMusicVolume(volume);
}

void SdlAudio::setMusicMuted(bool muted) {
    DeviceLock lock(device_);
    mixer_.setMusicMuted(muted);
}

} // namespace platform
