#pragma once

#include "PhysicsProbe.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <optional>
#include <string>

namespace testing_support {

/// A world on BulletPhysics that takes exactly one physics step per frame, with short ways to put
/// objects, shapes and bodies in it.
class PhysicsScene {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    PhysicsScene();

    engine::World& world() { return world_; }
    void run(int frames);
    std::int64_t frame() const { return world_.time().frameCount(); }
    std::optional<engine::RayHit> ray(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                                      std::uint32_t layerMask = engine::Layers::kAll);

    engine::GameObject* object(const std::string& name, const engine::Vec3& position,
                               engine::GameObject* parent = nullptr);
    engine::BoxCollider* box(engine::GameObject* o, const engine::Vec3& size, bool trigger = false);
    engine::SphereCollider* sphere(engine::GameObject* o, float radius, bool trigger = false);
    engine::CapsuleCollider* capsule(engine::GameObject* o, float radius, float height, int direction);
    engine::Rigidbody* body(engine::GameObject* o, bool gravity);
    PhysicsProbe* probe(engine::GameObject* o);

    /// A static 20 × 1 × 20 box whose top is at y = 0.5.
    engine::GameObject* floor();
    /// A body with a sphere of radius 0.5.
    engine::GameObject* ball(const std::string& name, const engine::Vec3& position, bool gravity);

private:
    engine::World world_;
};

} // namespace testing_support
