// A spawn of each of the match's own templates in a running arena "1" match: the copy with its creation
// steps, the frame after it, its destruction at the end of the next and a quiet frame, repeated. Counters,
// per spawn: heap allocations of the spawn ("allocs_spawn") and of its first frame ("allocs_frame"), every
// allocator counted; the spawn's time ("spawn_us"), its first frame's ("first_frame_us") and the quiet one's.
#include "bench/record/AllocationCount.h"

#include "app/GameSession.h"
#include "app/ScratchFolder.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

constexpr float kFrame = 1.0f / 60.0f;
const char* const kTemplates[] = {"fighters/skin0", "drops/boxAir", "items/Shotgun", "effects/death",
                                  "minimap/itemMarker"};

void spawnInArena(benchmark::State& state) {
    const char* name = kTemplates[state.range(0)];
    state.SetLabel(name);
    app::ScratchFolder folder;
    app::SessionOptions options;
    options.dataDir = folder.path();
    options.seed = 7;
    options.native = app::NativeSide::Desktop;
    options.contentDir = DASH_CONTENT_DIR;
    app::GameSession session(options);
    engine::World& world = session.world();
    world.log().setEcho(false);
    world.loadScene("1");
    for (int i = 0; i < 120; ++i) session.frame(kFrame);
    engine::GameObject* original = world.scenes().templateRoot(world, name);
    if (!original) throw std::runtime_error(std::string("no template ") + name);
    const engine::Quat still(1, 0, 0, 0);
    long spawnAllocs = 0, frameAllocs = 0, spawns = 0;
    double spawnSeconds = 0, frameSeconds = 0, quietSeconds = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        const auto t0 = Clock::now();
        engine::GameObject* copy = world.spawn(*original, {400, 0, 400}, still);
        const auto t1 = Clock::now();
        const long spawned = bench::allocationCount();
        session.frame(kFrame);
        const auto t2 = Clock::now();
        frameAllocs += bench::allocationCount() - spawned;
        spawnAllocs += spawned - before;
        world.destroy(copy);
        session.frame(kFrame);
        const auto t3 = Clock::now();
        session.frame(kFrame);
        const auto t4 = Clock::now();
        spawnSeconds += seconds(t0, t1);
        frameSeconds += seconds(t1, t2);
        quietSeconds += seconds(t3, t4);
        ++spawns;
    }
    const auto perSpawn = [&](double v) { return v / static_cast<double>(spawns); };
    state.counters["allocs_spawn"] = perSpawn(static_cast<double>(spawnAllocs));
    state.counters["allocs_frame"] = perSpawn(static_cast<double>(frameAllocs));
    state.counters["spawn_us"] = perSpawn(spawnSeconds) * 1e6;
    state.counters["first_frame_us"] = perSpawn(frameSeconds) * 1e6;
    state.counters["quiet_frame_us"] = perSpawn(quietSeconds) * 1e6;
}

BENCHMARK(spawnInArena)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
