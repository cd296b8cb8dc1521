/*
 * Measures what each game frame costs beside the same physics steps on bare Bullet. While frame
 * runs the game, the watcher set by attach copies the Bullet world at each step and adds up its
 * own cost, which frame then subtracts. Stored frames are replayed in blocks, and finish replays
 * the remainder.
 */
#include "bench/record/FrameRecorder.h"

#include "bench/record/AllocationCount.h"
#include "bench/record/ThreadClock.h"

#include "app/SimReport.h"
#include "bridge/CheckInternet.h"
#include "engine/core/World.h"
#include "match/BoxAir.h"
#include "platform/bullet/BulletPhysics.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }
} // namespace

// The watcher holds this recorder's address, so detach before the recorder is destroyed if the
// world lives on.
void FrameRecorder::attach(engine::World& world) {
    auto* bullet = dynamic_cast<platform::BulletPhysics*>(&world.physics());
    if (!bullet) throw std::runtime_error("the session's physics is not Bullet");
    bullet->watchSteps([this](const btDiscreteDynamicsWorld& w, float dt) {
        const double cpu = ThreadClock::now();
        const auto start = Clock::now();
        const long before = threadAllocationCount();
        markAllocations(-1);
        // frames_ grows only after a frame has run, so its size is the index of the one under way.
        recording_.capture(w, dt, static_cast<long>(frames_.size()));
        markAllocations(static_cast<long>(frames_.size()));
        ownAllocations_ += threadAllocationCount() - before;
        ownSeconds_ += seconds(start, Clock::now());
        ownCpu_ += ThreadClock::now() - cpu;
    });
}

void FrameRecorder::detach(engine::World& world) {
    if (auto* bullet = dynamic_cast<platform::BulletPhysics*>(&world.physics())) bullet->watchSteps({});
}

void FrameRecorder::frame(engine::World& world, const std::function<void()>& run) {
    ownSeconds_ = 0;
    ownAllocations_ = 0;
    ownCpu_ = 0;
    const long before = threadAllocationCount();
    const double cpu = ThreadClock::now();
    const auto start = Clock::now();
    markAllocations(static_cast<long>(frames_.size()));
    run();
    markAllocations(-1);
    const auto end = Clock::now();
    const double cpuSpan = ThreadClock::span(cpu, ThreadClock::now());
    FrameRecord f;
    f.allocations = threadAllocationCount() - before - ownAllocations_;
    f.seconds = seconds(start, end) - ownSeconds_;
    f.cpu = std::max(0.0, cpuSpan - ownCpu_);
    f.gameTime = world.time().time();
    // Drops and landings: boxes in the air come and go. A probe: the connectivity check sends its request.
    int boxes = 0;
    int probes = 0;
    for (const auto& o : world.objects()) {
        if (o->destroyPending()) continue;
        if (o->getComponent<BoxAir>()) ++boxes;
        if (const auto* check = o->getComponent<CheckInternet>(); check && check->probing()) ++probes;
    }
    // Compared with the previous frame's count: 3 boxes then 4 is a drop, 4 then 3 a landing.
    if (boxes > boxes_) f.events.emplace_back("drop");
    if (boxes < boxes_) f.events.emplace_back("landing");
    if (probes > probes_) f.events.emplace_back("probe");
    boxes_ = boxes;
    probes_ = probes;
    frames_.push_back(std::move(f));
    // Comes after the push, because the replay writes its cost into frames_.
    if (frames_.size() % kBlock == 0) replayUpTo(frames_.size());
}

void FrameRecorder::finish() { replayUpTo(frames_.size()); }

// The cursor never moves back, so events must come in time order. With frames ending at 1.0 and
// 1.5, an event at 1.2 goes to the second; one after the last frame is dropped.
void FrameRecorder::addEvents(const app::SimReport& report) {
    std::size_t at = 0;
    for (const auto& e : report.events) {
        while (at < frames_.size() && frames_[at].gameTime < e.time - 1e-9) ++at;
        if (at < frames_.size()) frames_[at].events.push_back(e.kind);
    }
}

// Steps of one frame are replayed together: for frames 4, 4, 5 the ranges are [0, 2), then [2, 3).
// replayed_ keeps the place between calls, so no step is replayed twice.
void FrameRecorder::replayUpTo(std::size_t frameEnd) {
    const auto& steps = recording_.steps();
    while (replayed_ < steps.size() && static_cast<std::size_t>(steps[replayed_].frame) < frameEnd) {
        const long frame = steps[replayed_].frame;
        std::size_t end = replayed_;
        while (end < steps.size() && steps[end].frame == frame) ++end;
        const StepCost cost = replay_.replay(replayed_, end);
        frames_[static_cast<std::size_t>(frame)].bare += cost.seconds;
        frames_[static_cast<std::size_t>(frame)].bareCpu += cost.cpu;
        replayed_ = end;
    }
}

} // namespace bench
