#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one seeded random generator of a run. Float ranges include both ends; integer ranges include the
/// lower end and exclude the upper one. Same seed, same sequence.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    /// Uniform in [min, max]; swapped ends are put in order.
    float range(float min, float max);
    /// Uniform in [min, max); returns min when max <= min.
    int range(int min, int max);
    /// Uniform in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

} // namespace engine
