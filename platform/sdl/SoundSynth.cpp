#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace platform {

namespace {

enum class Wave { Sine, Square, Triangle, Noise };

/// One tone or noise burst of a recipe: when it starts, how long it lasts, its pitch slide (along the
/// octaves, so it sounds even), loudness and shape: the time it takes to rise, then how fast it falls
/// (a time constant of an exponential fall; 0 for a straight fall to its end).
struct Note {
    float start;
    float length;
    float fromHz;
    float toHz;
    Wave wave;
    float gain;
    float attack = 0.002f;
    float decay = 0.0f;
};

struct Recipe {
    std::string_view name;
    std::initializer_list<Note> notes;
};

// Pitches of the notes used below.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f, A4 = 440.0f;

const std::array<Recipe, 19> kRecipes{{
    // Interface: short, bright and plucked.
    {"s_click",
     {{0.0f, 0.06f, 1800.0f, 1100.0f, Wave::Square, 0.3f, 0.001f, 0.012f},
      {0.0f, 0.02f, 4000.0f, 3000.0f, Wave::Noise, 0.15f, 0.0005f, 0.004f}}},
    {"s_rewardWindow",
     {{0.0f, 0.15f, C5, C5, Wave::Triangle, 0.5f, 0.004f, 0.06f},
      {0.1f, 0.35f, G5, G5, Wave::Triangle, 0.5f, 0.004f, 0.12f},
      {0.1f, 0.35f, G5 * 2, G5 * 2, Wave::Sine, 0.15f, 0.004f, 0.08f}}},
    {"s_timer", {{0.0f, 0.1f, A4 * 2, A4 * 2, Wave::Square, 0.3f, 0.001f, 0.03f}}},
    {"s_startPlaying",
     {{0.0f, 0.12f, C5, C5, Wave::Square, 0.25f, 0.002f, 0.05f},
      {0.1f, 0.12f, E5, E5, Wave::Square, 0.25f, 0.002f, 0.05f},
      {0.2f, 0.4f, G5, G5 * 1.02f, Wave::Square, 0.3f, 0.002f, 0.15f},
      {0.2f, 0.4f, C6, C6, Wave::Triangle, 0.2f, 0.01f, 0.15f}}},
    {"s_createPlayer",
     {{0.0f, 0.22f, 250.0f, 800.0f, Wave::Sine, 0.5f, 0.03f, 0.0f},
      {0.0f, 0.15f, 3000.0f, 6000.0f, Wave::Noise, 0.12f, 0.05f, 0.0f}}},
    {"s_victory",
     {{0.0f, 0.18f, C5, C5, Wave::Triangle, 0.5f, 0.003f, 0.08f},
      {0.15f, 0.18f, E5, E5, Wave::Triangle, 0.5f, 0.003f, 0.08f},
      {0.3f, 0.18f, G5, G5, Wave::Triangle, 0.5f, 0.003f, 0.08f},
      {0.45f, 0.5f, C6, C6, Wave::Triangle, 0.5f, 0.003f, 0.2f},
      {0.45f, 0.5f, C5, C5, Wave::Square, 0.12f, 0.02f, 0.2f}}},
    // A loop of two footfalls: dull thuds of low noise.
    {"s_steps",
     {{0.0f, 0.07f, 260.0f, 90.0f, Wave::Noise, 0.4f, 0.002f, 0.02f},
      {0.25f, 0.07f, 240.0f, 80.0f, Wave::Noise, 0.35f, 0.002f, 0.02f}}},
    // A dash: a whoosh that swells and sweeps down.
    {"s_slide", {{0.0f, 0.32f, 3000.0f, 500.0f, Wave::Noise, 0.4f, 0.06f, 0.0f}}},
    {"s_getSword",
     {{0.0f, 0.3f, 2400.0f, 3400.0f, Wave::Triangle, 0.3f, 0.001f, 0.08f},
      {0.0f, 0.05f, 6000.0f, 4000.0f, Wave::Noise, 0.2f, 0.001f, 0.01f}}},
    {"s_gunreload",
     {{0.0f, 0.05f, 1200.0f, 700.0f, Wave::Noise, 0.5f, 0.001f, 0.01f},
      {0.12f, 0.06f, 900.0f, 500.0f, Wave::Noise, 0.5f, 0.001f, 0.012f},
      {0.12f, 0.04f, 300.0f, 200.0f, Wave::Square, 0.2f, 0.001f, 0.01f}}},
    // A flame: a roar of low noise that rises and holds.
    {"s_flame",
     {{0.0f, 0.5f, 250.0f, 180.0f, Wave::Noise, 0.45f, 0.08f, 0.0f},
      {0.0f, 0.5f, 1200.0f, 900.0f, Wave::Noise, 0.12f, 0.1f, 0.0f}}},
    {"s_chainsaw",
     {{0.0f, 0.5f, 80.0f, 120.0f, Wave::Square, 0.28f, 0.02f, 0.0f},
      {0.0f, 0.5f, 160.0f, 240.0f, Wave::Square, 0.1f, 0.02f, 0.0f},
      {0.0f, 0.5f, 2000.0f, 2500.0f, Wave::Noise, 0.08f, 0.02f, 0.0f}}},
    {"s_speedUp",
     {{0.0f, 0.35f, 300.0f, 1800.0f, Wave::Sine, 0.5f, 0.02f, 0.0f},
      {0.0f, 0.35f, 600.0f, 3600.0f, Wave::Triangle, 0.12f, 0.02f, 0.0f}}},
    {"s_iOther",
     {{0.0f, 0.12f, E5, E5, Wave::Sine, 0.5f, 0.002f, 0.05f}, {0.1f, 0.25f, C6, C6, Wave::Sine, 0.5f, 0.002f, 0.08f}}},
    // A shield: a hum that swells and rises an octave.
    {"s_iShield",
     {{0.0f, 0.4f, 220.0f, 440.0f, Wave::Triangle, 0.5f, 0.12f, 0.0f},
      {0.0f, 0.4f, 330.0f, 660.0f, Wave::Sine, 0.2f, 0.12f, 0.0f}}},
    {"s_kill",
     {{0.0f, 0.2f, 700.0f, 90.0f, Wave::Square, 0.35f, 0.001f, 0.05f},
      {0.0f, 0.15f, 1500.0f, 200.0f, Wave::Noise, 0.35f, 0.001f, 0.03f}}},
    // A blast: a crack of bright noise over a low thump.
    {"s_shotgun",
     {{0.0f, 0.3f, 4000.0f, 300.0f, Wave::Noise, 0.6f, 0.0005f, 0.05f},
      {0.0f, 0.2f, 140.0f, 40.0f, Wave::Sine, 0.6f, 0.001f, 0.06f}}},
    {"s_kickHit",
     {{0.0f, 0.14f, 180.0f, 50.0f, Wave::Sine, 0.75f, 0.001f, 0.04f},
      {0.0f, 0.06f, 1200.0f, 300.0f, Wave::Noise, 0.35f, 0.0005f, 0.012f}}},
    {"s_death",
     {{0.0f, 0.7f, 600.0f, 50.0f, Wave::Triangle, 0.5f, 0.002f, 0.25f},
      {0.0f, 0.25f, 800.0f, 100.0f, Wave::Noise, 0.25f, 0.001f, 0.06f}}},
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
    const double attack = std::max(1.0, static_cast<double>(n.attack) * sampleRate);
    const double decay = static_cast<double>(n.decay) * sampleRate;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        const double hz = n.fromHz * std::pow(static_cast<double>(n.toHz) / n.fromHz, t);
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
        // The rise, then the fall; the fall is always brought to silence at the note's end: no clicks.
        const double rise = std::min(1.0, static_cast<double>(i) / attack);
        const double fall = decay > 0.0 ? std::exp(-(static_cast<double>(i) - attack) / decay) : 1.0;
        const double envelope = rise * std::min(1.0, fall) * (1.0 - t);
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
