// A match's steady state: twenty fighters in play, bots steering between waypoints around walls, scanning
// for items and dashing. Counters: simulated seconds per wall second ("sim_s_per_s") and heap allocations
// per frame ("allocs_per_frame") of the whole frame, engine and physics included.
#include "engine/components/Animator.h"
#include "engine/components/EngineTypes.h"
#include "engine/components/TrailRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/Controll.h"
#include "fighter/FighterTypes.h"
#include "match/SceneContract.h"
#include "platform/bullet/BulletPhysics.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
// Relaxed order is enough here: the value is only a tally, and no other data is handed between
// threads through it.
std::atomic<long> allocations{0};
} // namespace

// The default array and nothrow forms forward to this one, so they are counted too. A request for
// zero bytes becomes one byte, because malloc(0) may return null and that would be taken for a
// failure.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// This file replaces operator new as well, so whatever reaches these came from std::malloc; GCC inlines the
// standard operator new at the static initializers and takes the pair for mismatched.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The size is not needed, since free finds the block's extent by itself.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Used both as the fixed step and as the frame length, so frame time and physics time advance at
// the same rate.
constexpr float kStep = 0.02f;

// Builds the prototype that the fighters are spawned from. The skin and slash parts take their
// names from the scene contract and are created with root as their second argument.
engine::GameObject* fighterTemplate(engine::World& world) {
    engine::GameObject* root = world.createPrototype("Fighter");
    root->setTag(contract::tag::Player);
    auto* record = root->addComponent<Controll>();
    record->attackDelay = 2.0f;
    record->attackMoveMax = 0.3f;
    record->speed = 10.0f;
    auto* body = root->addComponent<engine::Rigidbody>();
    body->drag = 8.0f;
    // With the three rotations locked, contacts with walls and other fighters can't tip the
    // capsule over.
    body->lockRotationX = body->lockRotationY = body->lockRotationZ = true;
    root->addComponent<engine::CapsuleCollider>();
    world.createPrototype(contract::fighter::skin, root)->addComponent<engine::Animator>();
    world.createPrototype(contract::fighter::effect_slash, root)->addComponent<engine::TrailRenderer>();
    return root;
}

// Builds a world of its own on each call, so nothing carries over when the library calls it again
// with another iteration count. Setup and warm-up stay outside the timed loop.
void fighterFrames(benchmark::State& state) {
    engine::registerEngineTypes();
    registerFighterTypes();
    engine::Services services;
    services.physics = std::make_unique<platform::BulletPhysics>();
    engine::World world(std::move(services), 11);
    world.log().setEcho(false);
    world.time().setFixedDeltaTime(kStep);
    world.createObject("Floor")->addComponent<engine::BoxCollider>()->size = {80, 1, 80};
    const int wall = engine::Layers::fromName(contract::layer::Wall);
    // Three walls at x = -12, 0 and 12, each 10 long in z.
    for (int i = -1; i <= 1; ++i) {
        engine::GameObject* w = world.createObject("Wall");
        w->setLayer(wall);
        w->transform().setPosition({i * 12.0f, 1.5f, 0.0f});
        w->addComponent<engine::BoxCollider>()->size = {1, 3, 10};
    }
    // A 4 by 4 grid with x and z at -15, -5, 5 and 15. The integer division picks the row: i = 6
    // gives x = 2 * 10 - 15 = 5 and z = 1 * 10 - 15 = -5.
    for (int i = 0; i < 16; ++i) {
        engine::GameObject* p = world.createObject("Pivot");
        p->setTag(contract::tag::Pivot);
        p->transform().setPosition({(i % 4) * 10.0f - 15.0f, 1.5f, (i / 4) * 10.0f - 15.0f});
    }
    engine::GameObject* proto = fighterTemplate(world);
    std::vector<Controll*> fighters;
    // Four rows of five, 6 apart: i = 13 gives x = 3 * 6 - 12 = 6 and z = 2 * 6 - 9 = 3.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* f =
            world.spawn(*proto, {(i % 5) * 6.0f - 12.0f, 1.5f, (i / 5) * 6.0f - 9.0f}, {1, 0, 0, 0});
        auto* c = f->getComponent<Controll>();
        if (!c) {
            state.SkipWithError("the fighter template carries no Controll");
            return;
        }
        c->Bot = true;
        fighters.push_back(c);
    }
    // One frame passes before the fighters are enabled and told to play, so the switch-on meets
    // objects that have already been through a frame.
    world.frame(kStep);
    for (Controll* c : fighters) {
        c->setEnabled(true);
        c->startPlay = true;
    }
    // 300 frames of 0.02 s are 6 simulated seconds.
    for (int i = 0; i < 300; ++i) world.frame(kStep); // into the steady state
    // The tally runs for the life of the process, so the setup's share is taken off by difference.
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.frame(kStep);
        ++frames;
    }
    // The library multiplies the value by the iterations and divides by the measured time: 1000
    // frames in 0.5 s give 0.02 * 1000 / 0.5 = 40.
    state.counters["sim_s_per_s"] = benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames > 0 ? frames : 1);
}

} // namespace

BENCHMARK(fighterFrames);
