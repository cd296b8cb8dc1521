#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace platform {

namespace {

enum class Wave { Sine, Square, Triangle, Noise };

/// One tone or noise burst of a recipe: when it starts, how long it lasts, its pitch sweep and loudness.
struct Note {
    float start;
    float length;
    float fromHz;
    float toHz;
    Wave wave;
    float gain;
};

struct Recipe {
    std::string_view name;
    std::initializer_list<Note> notes;
};

// Pitches of the notes used below.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f, A4 = 440.0f;

const std::array<Recipe, 19> kRecipes{{
    {"s_click", {{0.0f, 0.05f, 1400.0f, 900.0f, Wave::Square, 0.35f}}},
    {"s_rewardWindow", {{0.0f, 0.12f, C5, C5, Wave::Triangle, 0.5f}, {0.1f, 0.2f, G5, G5, Wave::Triangle, 0.5f}}},
    {"s_timer", {{0.0f, 0.08f, A4 * 2, A4 * 2, Wave::Square, 0.3f}}},
    {"s_startPlaying",
     {{0.0f, 0.1f, C5, C5, Wave::Square, 0.3f},
      {0.1f, 0.1f, E5, E5, Wave::Square, 0.3f},
      {0.2f, 0.25f, G5, G5, Wave::Square, 0.3f}}},
    {"s_createPlayer", {{0.0f, 0.18f, 300.0f, 700.0f, Wave::Sine, 0.5f}}},
    {"s_victory",
     {{0.0f, 0.15f, C5, C5, Wave::Triangle, 0.5f},
      {0.15f, 0.15f, E5, E5, Wave::Triangle, 0.5f},
      {0.3f, 0.15f, G5, G5, Wave::Triangle, 0.5f},
      {0.45f, 0.5f, C6, C6, Wave::Triangle, 0.5f}}},
    // A loop of two footfalls.
    {"s_steps", {{0.0f, 0.06f, 200.0f, 80.0f, Wave::Noise, 0.35f}, {0.25f, 0.06f, 200.0f, 80.0f, Wave::Noise, 0.3f}}},
    {"s_slide", {{0.0f, 0.3f, 2000.0f, 400.0f, Wave::Noise, 0.35f}}},
    {"s_getSword", {{0.0f, 0.25f, 2500.0f, 3200.0f, Wave::Triangle, 0.3f}}},
    {"s_gunreload",
     {{0.0f, 0.04f, 900.0f, 600.0f, Wave::Noise, 0.5f}, {0.12f, 0.05f, 700.0f, 500.0f, Wave::Noise, 0.5f}}},
    {"s_flame", {{0.0f, 0.5f, 300.0f, 150.0f, Wave::Noise, 0.4f}}},
    {"s_chainsaw", {{0.0f, 0.5f, 90.0f, 110.0f, Wave::Square, 0.3f}}},
    {"s_speedUp", {{0.0f, 0.3f, 400.0f, 1600.0f, Wave::Sine, 0.5f}}},
    {"s_iOther", {{0.0f, 0.1f, E5, E5, Wave::Sine, 0.5f}, {0.1f, 0.15f, C6, C6, Wave::Sine, 0.5f}}},
    {"s_iShield", {{0.0f, 0.35f, 220.0f, 440.0f, Wave::Triangle, 0.5f}}},
    {"s_kill", {{0.0f, 0.15f, 600.0f, 100.0f, Wave::Square, 0.35f}, {0.0f, 0.1f, 1000.0f, 200.0f, Wave::Noise, 0.3f}}},
    {"s_shotgun", {{0.0f, 0.25f, 1500.0f, 100.0f, Wave::Noise, 0.6f}}},
    {"s_kickHit", {{0.0f, 0.1f, 160.0f, 60.0f, Wave::Sine, 0.7f}, {0.0f, 0.05f, 800.0f, 300.0f, Wave::Noise, 0.3f}}},
    {"s_death", {{0.0f, 0.6f, 500.0f, 60.0f, Wave::Triangle, 0.5f}}},
}};

const Recipe* recipeFor(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (r.name == name) return &r;
    return nullptr;
}

float wave(Wave w, double phase, std::uint32_t& noise) {
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(p * 2.0 * M_PI));
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Noise:
        noise = noise * 1664525u + 1013904223u; // fixed-seed generator: the same sound every time
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

void renderNote(const Note& n, int sampleRate, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(n.start * static_cast<float>(sampleRate));
    const auto count = static_cast<std::size_t>(n.length * static_cast<float>(sampleRate));
    double phase = 0.0;
    std::uint32_t noise = 12345u;
    float held = 0.0f; // noise is held for a number of samples that follows the pitch, so its colour sweeps too
    double heldPhase = 1.0;
    const std::size_t attack = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate) / 500);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        const double hz = n.fromHz + (n.toHz - n.fromHz) * t;
        float sample;
        if (n.wave == Wave::Noise) {
            heldPhase += hz / sampleRate;
            if (heldPhase >= 1.0) {
                heldPhase -= 1.0;
                held = wave(Wave::Noise, 0.0, noise);
            }
            sample = held;
        } else {
            phase += hz / sampleRate;
            sample = wave(n.wave, phase, noise);
        }
        // A quick rise, then a fall to silence at the note's end: no clicks.
        const double envelope = std::min(1.0, static_cast<double>(i) / static_cast<double>(attack)) * (1.0 - t);
        out[first + i] += static_cast<float>(sample * envelope * n.gain);
    }
}

} // namespace

bool SoundSynth::hasRecipe(std::string_view name) { return recipeFor(name) != nullptr; }

std::vector<float> SoundSynth::render(std::string_view name, int sampleRate) {
    const Recipe* recipe = recipeFor(name);
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const Note blip{
        0.0f,           0.12f, 400.0f + static_cast<float>(hash % 800), 300.0f + static_cast<float>(hash % 500),
        Wave::Triangle, 0.4f};
    const std::initializer_list<Note> own{blip};
    const std::initializer_list<Note>& notes = recipe ? recipe->notes : own;

    float end = 0.0f;
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    // The step loop keeps its full length so the footfalls keep their beat.
    if (name == "s_steps") end = 0.5f;
    std::vector<float> out(static_cast<std::size_t>(end * static_cast<float>(sampleRate)) + 1, 0.0f);
    for (const Note& n : notes) renderNote(n, sampleRate, out);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

} // namespace platform
