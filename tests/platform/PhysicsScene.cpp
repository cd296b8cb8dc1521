/*
 * Builds a world on Bullet physics and fills it with simple shapes for physics tests. The services
 * are put together first, because the world takes them over at construction, and the fixed step is
 * set before any frame runs. After that a test adds objects, attaches colliders, bodies and probes
 * to them, and advances time with run. The object and component pointers handed back belong to the
 * world, so they must not be used after the scene is gone.
 */
#include "PhysicsScene.h"

#include "platform/bullet/BulletPhysics.h"

#include "engine/components/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

#include <memory>

namespace testing_support {

namespace {
engine::Services bulletServices() {
    engine::registerEngineTypes();
    // The probe is a test type that the engine's own registration does not know, so it is added
    // here, before any scene can ask for one as a component. This runs again for every scene in
    // the process.
    engine::TypeRegistry::global().ensure<PhysicsProbe>();
    engine::Services s;
    s.physics = std::make_unique<platform::BulletPhysics>();
    return s;
}
} // namespace

// With the fixed step equal to the frame time, each frame is due exactly one physics step. A
// different value would give some frames none or several.
PhysicsScene::PhysicsScene() : world_(bulletServices()) { world_.time().setFixedDeltaTime(kStep); }

void PhysicsScene::run(int frames) {
    // Sixty frames make one simulated second; a count of zero or less does nothing.
    for (int i = 0; i < frames; ++i) world_.frame(kStep);
}

std::optional<engine::RayHit> PhysicsScene::ray(const engine::Vec3& origin, const engine::Vec3& direction,
                                                float maxDistance, std::uint32_t layerMask) {
    return world_.physics().raycast(origin, direction, maxDistance, layerMask);
}

engine::GameObject* PhysicsScene::object(const std::string& name, const engine::Vec3& position,
                                         engine::GameObject* parent) {
    engine::GameObject* o = world_.createObject(name, parent);
    // The position is local, so under a parent it counts from the parent and not from the world's
    // origin.
    o->transform().setLocalPosition(position);
    return o;
}

engine::BoxCollider* PhysicsScene::box(engine::GameObject* o, const engine::Vec3& size, bool trigger) {
    auto* c = o->addComponent<engine::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

engine::SphereCollider* PhysicsScene::sphere(engine::GameObject* o, float radius, bool trigger) {
    auto* c = o->addComponent<engine::SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
}

engine::CapsuleCollider* PhysicsScene::capsule(engine::GameObject* o, float radius, float height, int direction) {
    auto* c = o->addComponent<engine::CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    c->direction = direction;
    return c;
}

engine::Rigidbody* PhysicsScene::body(engine::GameObject* o, bool gravity) {
    auto* rb = o->addComponent<engine::Rigidbody>();
    // Only gravity is set; all other properties of the body keep the component's defaults.
    rb->useGravity = gravity;
    return rb;
}

PhysicsProbe* PhysicsScene::probe(engine::GameObject* o) { return o->addComponent<PhysicsProbe>(); }

engine::GameObject* PhysicsScene::floor() {
    // The box is centred on the origin and 1 high, so its top is at y = 0.5 and a ball of radius
    // 0.5 rests on it with its centre at y = 1. Without a Rigidbody it stays where it is.
    engine::GameObject* o = object("Floor", engine::Vec3(0.0f));
    box(o, engine::Vec3(20, 1, 20));
    return o;
}

engine::GameObject* PhysicsScene::ball(const std::string& name, const engine::Vec3& position, bool gravity) {
    engine::GameObject* o = object(name, position);
    sphere(o, 0.5f);
    body(o, gravity);
    return o;
}

} // namespace testing_support
