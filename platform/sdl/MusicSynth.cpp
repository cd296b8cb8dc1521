#include "platform/sdl/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

/// How one loop is written: its tempo, its chords (one a bar, as semitones above A2) and how busy it is.
struct Score {
    float beatsPerMinute;
    std::array<std::array<int, 3>, 4> chords;
    int arpeggioSteps; ///< arpeggio notes a beat
    bool drive;        ///< kick on every beat and an off-beat hat, else a kick a bar
};

constexpr float kA2 = 110.0f;
constexpr int kBeatsPerBar = 4;

// Menu: A minor, F, C, G at an easy pace. Match: the same key at a run, D minor in place of F.
constexpr Score kMenu{96.0f, {{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}}, 2, false};
constexpr Score kMatch{132.0f, {{{0, 3, 7}, {5, 8, 12}, {3, 7, 10}, {-2, 2, 5}}}, 4, true};

float hz(int semitones) { return kA2 * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

/// Adds one note: a quick rise, then a fall of the given time constant, cut to silence at its end.
void addTone(std::vector<float>& out, int sampleRate, double start, double length, float pitch, float gain,
             double decay, bool square) {
    const auto first = static_cast<std::size_t>(start * sampleRate);
    const auto count = static_cast<std::size_t>(length * sampleRate);
    const double attack = 0.005 * sampleRate;
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        phase += pitch / static_cast<double>(sampleRate);
        const double p = phase - std::floor(phase);
        const double wave = square ? (p < 0.5 ? 1.0 : -1.0) * 0.6 : (p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        const double t = static_cast<double>(i) / sampleRate;
        const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(count);
        const double envelope = std::min(1.0, static_cast<double>(i) / attack) * std::exp(-t / decay) * tail;
        out[first + i] += static_cast<float>(wave * envelope * gain);
    }
}

/// A kick: a sine falling from 150 Hz to 45 Hz with a short decay.
void addKick(std::vector<float>& out, int sampleRate, double start, float gain) {
    const auto first = static_cast<std::size_t>(start * sampleRate);
    const auto count = static_cast<std::size_t>(0.18 * sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        phase += (45.0 + 105.0 * std::exp(-t / 0.03)) / sampleRate;
        const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(count);
        out[first + i] += static_cast<float>(std::sin(phase * 2.0 * M_PI) * std::exp(-t / 0.06) * tail * gain);
    }
}

/// A hat: bright noise (each sample less the one before) with a very short decay.
void addHat(std::vector<float>& out, int sampleRate, double start, float gain, std::uint32_t& noise) {
    const auto first = static_cast<std::size_t>(start * sampleRate);
    const auto count = static_cast<std::size_t>(0.04 * sampleRate);
    float last = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        noise = noise * 1664525u + 1013904223u; // fixed seed: the same loop every run
        const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
        const double t = static_cast<double>(i) / sampleRate;
        const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(count);
        out[first + i] += static_cast<float>((white - last) * 0.5 * std::exp(-t / 0.012) * tail * gain);
        last = white;
    }
}

std::vector<float> play(const Score& score, int sampleRate) {
    const double beat = 60.0 / score.beatsPerMinute;
    const double bar = beat * kBeatsPerBar;
    std::vector<float> out(static_cast<std::size_t>(bar * static_cast<double>(score.chords.size()) * sampleRate), 0.0f);
    std::uint32_t noise = 2024u;
    for (std::size_t b = 0; b < score.chords.size(); ++b) {
        const auto& chord = score.chords[b];
        const double barStart = bar * static_cast<double>(b);
        // Bass on the root, once a beat (twice when driving), an octave below the chord.
        const int bassNotes = score.drive ? kBeatsPerBar * 2 : kBeatsPerBar;
        const double bassStep = bar / bassNotes;
        for (int n = 0; n < bassNotes; ++n)
            addTone(out, sampleRate, barStart + n * bassStep, bassStep * 0.9, hz(chord[0] - 12), 0.22f, 0.25,
                    score.drive);
        // A pad holding the chord under the whole bar.
        for (int note : chord) addTone(out, sampleRate, barStart, bar * 0.98, hz(note + 12), 0.05f, 2.0, false);
        // An arpeggio two octaves up, walking the chord.
        const int steps = kBeatsPerBar * score.arpeggioSteps;
        const double step = bar / steps;
        for (int n = 0; n < steps; ++n) {
            const int note = chord[static_cast<std::size_t>(n % 3)] + 24 + (n % 6 >= 3 ? 12 : 0);
            addTone(out, sampleRate, barStart + n * step, step * 0.95, hz(note), 0.07f, 0.12, false);
        }
        for (int k = 0; k < kBeatsPerBar; ++k) {
            if (score.drive || k == 0) addKick(out, sampleRate, barStart + k * beat, 0.45f);
            if (score.drive) addHat(out, sampleRate, barStart + (k + 0.5) * beat, 0.35f, noise);
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

} // namespace

std::vector<float> MusicSynth::render(Track track, int sampleRate) {
    switch (track) {
    case Track::None: return {};
    case Track::Menu: return play(kMenu, sampleRate);
    case Track::Match: return play(kMatch, sampleRate);
    }
    return {};
}

} // namespace platform
