#include "platform/gl/ParticlePool.h"

#include <algorithm>
#include <cmath>

namespace platform {

float ParticlePool::Particle::alpha() const {
    const float t = age / life;
    return color.a * std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
}

float ParticlePool::random01() {
    // xorshift32: the look of a burst needs no better, and the game's own random numbers stay untouched.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

ParticlePool::Particle& ParticlePool::slot() {
    if (live_ < kCapacity) return slots_[live_++];
    next_ = (next_ + 1) % kCapacity;
    return slots_[next_];
}

void ParticlePool::emit(const Burst& burst, const engine::Vec3& at, const engine::Vec3& direction) {
    const float heading = std::atan2(direction.x, direction.z);
    for (int i = 0; i < burst.count; ++i) {
        Particle& p = slot();
        const float angle = heading + (random01() - 0.5f) * burst.fan;
        const engine::Vec3 along(std::sin(angle), 0.0f, std::cos(angle));
        const float speed = burst.speedMin + (burst.speedMax - burst.speedMin) * random01();
        p.position = at + along * (burst.radius * random01());
        p.velocity = along * speed + engine::Vec3(0.0f, burst.lift * speed * (0.5f + 0.5f * random01()), 0.0f);
        p.color = glm::mix(burst.colorA, burst.colorB, random01());
        p.sizeStart = burst.sizeStart * (0.7f + 0.6f * random01());
        p.sizeEnd = burst.sizeEnd;
        p.age = 0.0f;
        p.life = burst.lifeMin + (burst.lifeMax - burst.lifeMin) * random01();
        p.gravity = burst.gravity;
        p.drag = burst.drag;
    }
}

void ParticlePool::step(float seconds) {
    for (std::size_t i = 0; i < live_;) {
        Particle& p = slots_[i];
        p.age += seconds;
        if (p.age >= p.life) {
            // The last particle fills the gap; order does not matter to additive-looking bursts.
            p = slots_[--live_];
            continue;
        }
        p.velocity.y -= p.gravity * seconds;
        p.velocity *= std::max(0.0f, 1.0f - p.drag * seconds);
        p.position += p.velocity * seconds;
        // Nothing falls through the floor: a particle landing on it slides on.
        if (p.position.y < 0.05f && p.velocity.y < 0.0f) {
            p.position.y = 0.05f;
            p.velocity.y = 0.0f;
        }
        ++i;
    }
}

} // namespace platform
