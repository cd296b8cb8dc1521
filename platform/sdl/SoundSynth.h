#pragma once

#include <string_view>
#include <vector>

namespace platform {

/// The game's sounds, made by the game itself: each sound object's name has a short recipe of tones and
/// noise bursts, each with a shape of its own (how fast it rises and falls, a pitch that slides), rendered
/// once to mono samples in [-1, 1]. A name without a recipe gets a short blip whose
/// pitch comes from the name, so every sound object is heard and told apart.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    /// The samples of the sound for this name; never empty, never silent.
    static std::vector<float> render(std::string_view name, int sampleRate = kSampleRate);
    /// True when the name has a recipe of its own.
    static bool hasRecipe(std::string_view name);
};

} // namespace platform
