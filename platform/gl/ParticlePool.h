#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

/// The renderer's own particles (sparks, dust, flames): a fixed number of slots filled by bursts and
/// moved by time, never scene objects. A burst into a full pool takes over its slots in turn, so the pool
/// never grows and a frame never allocates.
class ParticlePool {
public:
    static constexpr std::size_t kCapacity = 1024;

    struct Particle {
        engine::Vec3 position{0.0f}, velocity{0.0f};
        engine::Color color{1.0f};
        float sizeStart = 0.0f, sizeEnd = 0.0f; ///< world units across, from birth to the end of its life
        float age = 0.0f, life = 1.0f;          ///< seconds
        float gravity = 0.0f;                   ///< downward pull, units a second squared (below 0 rises)
        float drag = 0.0f;                      ///< share of the speed lost a second

        float size() const { return sizeStart + (sizeEnd - sizeStart) * (age / life); }
        /// The colour's alpha fading out over the second half of its life.
        float alpha() const;
    };

    /// How a burst throws its particles: `count` of them at speeds in [speedMin, speedMax] along the
    /// ground, spread over `fan` radians around the burst's direction (2π: every way), with an upward part
    /// of `lift` × the speed; each colour a random mix of `colorA` and `colorB`.
    struct Burst {
        int count = 0;
        engine::Color colorA{1.0f}, colorB{1.0f};
        float speedMin = 1.0f, speedMax = 2.0f;
        float fan = 6.2831853f;
        float lift = 0.5f;
        float lifeMin = 0.5f, lifeMax = 1.0f;
        float sizeStart = 0.3f, sizeEnd = 0.0f;
        float gravity = 0.0f, drag = 0.0f;
        float radius = 0.0f; ///< particles start this far out from the point, in the ground plane
    };

    /// Throws a burst from `at`; `direction` is the middle of its fan (its vertical part is ignored).
    void emit(const Burst& burst, const engine::Vec3& at, const engine::Vec3& direction);
    /// Moves every particle by `seconds` and drops those whose life is over.
    void step(float seconds);
    void clear() { live_ = 0; }

    std::size_t live() const { return live_; }
    const Particle* begin() const { return slots_.data(); }
    const Particle* end() const { return slots_.data() + live_; }

private:
    float random01();
    Particle& slot();

    std::array<Particle, kCapacity> slots_{};
    std::size_t live_ = 0;
    std::size_t next_ = 0; ///< the slot a full pool takes over next
    std::uint32_t seed_ = 0x9e3779b9u;
};

} // namespace platform
