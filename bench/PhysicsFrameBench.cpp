// The engine's cost per frame for a field of moving capsule bodies, set beside the bare Bullet step for the
// same bodies. Counters: simulated seconds per wall second ("sim_s_per_s").
#include "engine/components/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/bullet/BulletPhysics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Shorter than the 0.02 s physics step, so some frames run no step: six frames make 0.1 s, which
// is five steps.
constexpr float kFrame = 1.0f / 60;

/// Steers its body around a circle, as a bot walking between waypoints would.
class Walker : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "BenchWalker";
    static void describe(engine::ClassBuilder<Walker>&) {}
    // The angle grows by one radian per second of the world's clock. At speed 4 that makes a
    // circle of radius 4, closed in about 6.3 s. The vertical velocity is passed through
    // unchanged, so gravity and the floor still act on the body.
    void fixedUpdate() override {
        angle_ += world().time().deltaTime();
        if (auto* rb = gameObject().getComponent<engine::Rigidbody>())
            rb->setVelocity({std::cos(angle_) * 4.0f, rb->velocity().y, std::sin(angle_) * 4.0f});
    }

private:
    // Starts at zero for each walker, so they set off in the same direction and turn together.
    float angle_ = 0.0f;
};

// The benchmark argument is the number of bodies. Layout, speed and warm-up match bareBullet, so
// the difference between the two figures is what the engine adds.
void engineFrames(benchmark::State& state) {
    engine::registerEngineTypes();
    engine::Services services;
    services.physics = std::make_unique<platform::BulletPhysics>();
    engine::World world(std::move(services));
    world.log().setEcho(false);
    auto* floor = world.createObject("floor");
    floor->addComponent<engine::BoxCollider>()->size = {200, 1, 200};
    floor->transform().setPosition({0, -0.5f, 0});
    const int bodies = static_cast<int>(state.range(0));
    for (int i = 0; i < bodies; ++i) {
        auto* o = world.createObject("fighter");
        // Rows of ten, 3 apart: body 25 stands at x = 15, z = 6.
        o->transform().setPosition({static_cast<float>(i % 10) * 3.0f, 1.0f, static_cast<float>(i / 10) * 3.0f});
        auto* rb = o->addComponent<engine::Rigidbody>();
        // Rotation about Y stays free, as the angular factor (0, 1, 0) leaves it in bareBullet.
        rb->lockRotationX = rb->lockRotationZ = true;
        o->addComponent<engine::CapsuleCollider>();
        o->addComponent<Walker>();
    }
    for (int i = 0; i < 60; ++i) world.frame(kFrame); // settle
    for (auto _ : state) world.frame(kFrame);
    state.counters["sim_s_per_s"] = benchmark::Counter(kFrame, benchmark::Counter::kIsIterationInvariantRate);
}

// Runs the same field with Bullet alone, with the steering written into the frame loop in place of
// a behaviour component.
void bareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &config);
    dynamics.setGravity({0, -9.81f, 0});
    // Bullet takes half extents, so this is the engine case's 200 by 1 by 200 floor, with its top
    // at y = 0.
    btBoxShape floorShape({100, 0.5f, 100});
    // A mass of zero makes the body static.
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    dynamics.addRigidBody(&floor);
    // The height counts only the part between the two cap centres: 1 + 2 * 0.5 makes a capsule 2
    // tall.
    btCapsuleShape capsule(0.5f, 1.0f);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<float> angles;
    for (int i = 0; i < state.range(0); ++i) {
        btVector3 inertia;
        capsule.calculateLocalInertia(1, inertia);
        auto body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &capsule, inertia));
        body->setWorldTransform(btTransform(
            btQuaternion::getIdentity(), {static_cast<float>(i % 10) * 3.0f, 1.0f, static_cast<float>(i / 10) * 3.0f}));
        body->setAngularFactor({0, 1, 0});
        // Setting a velocity does not wake a sleeping body, so sleep is ruled out and the load
        // stays constant.
        body->setActivationState(DISABLE_DEACTIVATION);
        dynamics.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        angles.push_back(0);
    }
    // The same steps a frame of 1/60 s takes on the engine's 0.02 s accumulator, on average.
    float accumulator = 0;
    // Time left over is carried to the next frame: the first call reaches 0.0167 and takes no
    // step, the second reaches 0.0333, takes one and keeps 0.0133.
    auto frame = [&] {
        accumulator += kFrame;
        while (accumulator >= 0.02f) {
            accumulator -= 0.02f;
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                angles[i] += 0.02f;
                const btVector3 v = bodies[i]->getLinearVelocity();
                bodies[i]->setLinearVelocity({std::cos(angles[i]) * 4.0f, v.y(), std::sin(angles[i]) * 4.0f});
            }
            // With zero substeps Bullet takes exactly one step of the given length and does no
            // accumulating of its own.
            dynamics.stepSimulation(0.02f, 0);
        }
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    state.counters["sim_s_per_s"] = benchmark::Counter(kFrame, benchmark::Counter::kIsIterationInvariantRate);
    // The bodies are declared after the world and so are destroyed before it. They are taken out
    // first, or the world's destructor would walk pointers to dead objects.
    for (auto& b : bodies) dynamics.removeRigidBody(b.get());
    dynamics.removeRigidBody(&floor);
}

// Both cases run with the same body counts, so their figures can be compared pair by pair.
BENCHMARK(engineFrames)->Arg(12)->Arg(100);
BENCHMARK(bareBullet)->Arg(12)->Arg(100);

} // namespace
