#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace engine {

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over 2^24 - 1 steps reach both ends. Worked in double, where the span of two floats
    // neither overflows nor loses the bits that would round the top end below max.
    const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
    const double t = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1u);
    const double v = min + (static_cast<double>(max) - min) * t;
    return std::clamp(static_cast<float>(v), min, max);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = engine_();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

} // namespace engine
