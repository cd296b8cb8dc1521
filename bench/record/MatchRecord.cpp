// The benchmarks of record: every figure of the match's cost beside its target, as a table and as JSON.
//   scripts/bench.sh            (builds the release preset and runs this program)
//   build/release/bench/MatchRecord [--repeat N] [--json FILE]
//   build/release/bench/MatchRecord --stacks   (the call stacks of what allocates in the match's frames)
// The game's Bullet world is recorded at every step and replayed into a plain btDiscreteDynamicsWorld in
// the same run, in blocks of 30 frames interleaved with the game's own frames, so a busy machine slows both
// alike; ratios are medians over the blocks.
#include "bench/record/AllocationCount.h"
#include "bench/record/AllocationReport.h"
#include "bench/record/BareReplay.h"
#include "bench/record/BulletRecording.h"
#include "bench/record/FrameRecorder.h"
#include "bench/record/ResultTable.h"
#include "bench/record/ThreadClock.h"

#include "app/GameSession.h"
#include "app/ScratchFolder.h"
#include "app/Sim.h"
#include "engine/core/World.h"
#include "fighter/Controll.h"
#include "match/BoxAir.h"
#include "platform/bullet/BulletPhysics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

constexpr std::size_t kBlock = bench::FrameRecorder::kBlock;
constexpr double kOpeningSeconds = 20.0; // the opening of play
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFighterSpeed = 30.0f; // the arena manager's playerSpeed
// The kinds of event in play, each reported apart; a probe is the connectivity check's request.
constexpr const char* kPlayEvents[] = {"enter", "drop", "landing", "pickup", "kill", "probe"};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(at, v.size() - 1)];
}

app::SimOptions matchOptions() {
    app::SimOptions options;
    options.scene = "1";
    options.session.seed = 7;
    options.session.native = app::NativeSide::Desktop;
    options.session.contentDir = DASH_CONTENT_DIR;
    return options;
}

struct Window {
    std::size_t first = 0, last = 0; // frames [first, last)
};

/// Medians over blocks of kBlock frames: game ÷ bare in wall time and in processor time, and each per frame.
struct BlockFigures {
    double ratio = 0, gameMs = 0, bareMs = 0;
    double cpuRatio = 0, gameCpuMs = 0, bareCpuMs = 0; // in the thread's processor time
};
BlockFigures blocks(const std::vector<const std::vector<bench::FrameRecord>*>& runs, Window w) {
    std::vector<double> ratios, game, bare, iratios, igame, ibare;
    for (const auto* frames : runs)
        for (std::size_t b = w.first; b + kBlock <= std::min(w.last, frames->size()); b += kBlock) {
            double g = 0, r = 0, gi = 0, ri = 0;
            for (std::size_t i = b; i < b + kBlock; ++i) {
                g += (*frames)[i].seconds;
                r += (*frames)[i].bare;
                gi += (*frames)[i].cpu;
                ri += (*frames)[i].bareCpu;
            }
            if (r <= 0) continue;
            ratios.push_back(g / r);
            game.push_back(g / kBlock * 1e3);
            bare.push_back(r / kBlock * 1e3);
            if (ri > 0) iratios.push_back(gi / ri);
            igame.push_back(gi / kBlock * 1e3);
            ibare.push_back(ri / kBlock * 1e3);
        }
    return {median(ratios), median(game), median(bare), median(iratios), median(igame), median(ibare)};
}

long peakResidentKiB() {
    // A child plays the whole sim; its own peak is read when it ends.
    const pid_t child = fork();
    if (child == 0) {
        try {
            app::Sim::run(matchOptions());
        } catch (...) { _exit(1); }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the match for the peak memory did not run");
    return usage.ru_maxrss;
}

// ---------------------------------------------------------------- the synthetic arena for scaling

/// A square arena with walls and waypoints, `fighters` bots steering between them and `items` idle items
/// laid out beyond the bots' reach; recorded and replayed like the match.
struct ScaleResult {
    double gameMs = 0, bareMs = 0, gameCpuMs = 0, bareCpuMs = 0;
};
ScaleResult scaleRun(int fighters, int items, int blocksToTime) {
    app::ScratchFolder folder;
    app::SessionOptions options;
    options.dataDir = folder.path();
    options.seed = 11;
    options.native = app::NativeSide::Desktop;
    options.contentDir = DASH_CONTENT_DIR;
    app::GameSession session(options);
    engine::World& world = session.world();
    world.log().setEcho(false);
    engine::SceneSource& content = world.scenes();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(fighters))));
    const float spacing = 6.0f;
    const float half = static_cast<float>(side) * spacing / 2 + 6;
    engine::GameObject* wall = content.templateRoot(world, "arena/wall");
    engine::GameObject* pivot = content.templateRoot(world, "arena/pivot");
    engine::GameObject* fighter = content.templateRoot(world, "fighters/skin0");
    engine::GameObject* item = content.templateRoot(world, "items/Cam");
    if (!wall || !pivot || !fighter || !item) throw std::runtime_error("a template of the scaling arena is missing");
    const engine::Quat still(1, 0, 0, 0);
    // Border walls and a wall block every other cell; waypoints between them.
    for (float at = -half; at <= half; at += 4) {
        world.spawn(*wall, {at, 0.75f, -half}, still)->transform().setLocalScale({4, 2.5f, 1});
        world.spawn(*wall, {at, 0.75f, half}, still)->transform().setLocalScale({4, 2.5f, 1});
        world.spawn(*wall, {-half, 0.75f, at}, still)->transform().setLocalScale({1, 2.5f, 4});
        world.spawn(*wall, {half, 0.75f, at}, still)->transform().setLocalScale({1, 2.5f, 4});
    }
    for (int i = 0; i <= side; ++i)
        for (int j = 0; j <= side; ++j) {
            const engine::Vec3 at{-half + 6 + static_cast<float>(i) * spacing, 0,
                                  -half + 6 + static_cast<float>(j) * spacing};
            world.spawn(*pivot, at + engine::Vec3(spacing / 2, 1.5f, spacing / 2), still);
            if ((i + j) % 3 == 0) world.spawn(*wall, at + engine::Vec3(0, 0.75f, 0), still);
        }
    std::vector<Controll*> bots;
    for (int i = 0; i < fighters; ++i) {
        const engine::Vec3 at{-half + 6 + (static_cast<float>(i % side) + 0.5f) * spacing, 0,
                              -half + 6 + (static_cast<float>(i / side) + 0.5f) * spacing};
        auto* c = world.spawn(*fighter, at, still)->getComponent<Controll>();
        if (!c) throw std::runtime_error("the fighter template has no Controll");
        c->Bot = true;
        bots.push_back(c);
    }
    // Items lie in rows far outside the walls, where no bot comes.
    for (int i = 0; i < items; ++i)
        world.spawn(*item, {half + 20 + static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2}, still);
    world.frame(kFrame);
    // Released as the manager releases a match's fighters, at the arena's speed.
    for (Controll* c : bots) {
        c->speed = kFighterSpeed;
        c->setEnabled(true);
        c->startPlay = true;
    }
    bench::FrameRecorder recorder;
    recorder.attach(world);
    const std::size_t warm = 300;
    for (std::size_t i = 0; i < warm + static_cast<std::size_t>(blocksToTime) * kBlock; ++i)
        recorder.frame(world, [&world] { world.frame(kFrame); });
    recorder.finish();
    recorder.detach(world);
    const BlockFigures f = blocks({&recorder.frames()}, {warm, recorder.frames().size()});
    return {f.gameMs, f.bareMs, f.gameCpuMs, f.bareCpuMs};
}

/// One recorded play of the match: its frames, the time to its first frame and its windows of play.
struct RecordedMatch {
    std::unique_ptr<bench::FrameRecorder> recorder;
    double startUp = 0;
    Window play, opening;
};
RecordedMatch recordMatch() {
    RecordedMatch m;
    m.recorder = std::make_unique<bench::FrameRecorder>();
    bench::FrameRecorder& recorder = *m.recorder;
    app::SimOptions options = matchOptions();
    const auto begun = Clock::now();
    bool first = true;
    options.play.aroundFrame = [&](engine::World& world, const std::function<void()>& frame) {
        if (first) {
            m.startUp = seconds(begun, Clock::now());
            recorder.attach(world);
            first = false;
        }
        recorder.frame(world, frame);
    };
    const app::SimReport report = app::Sim::run(options);
    recorder.finish();
    recorder.addEvents(report);
    const auto& frames = recorder.frames();
    Window w{0, frames.size()};
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (const std::string& e : frames[i].events) {
            if (e == "start" && w.first == 0) w.first = i;
            if (e == "finish") w.last = i;
        }
    Window o{w.first, w.first};
    while (o.last < w.last && frames[o.last].gameTime - frames[w.first].gameTime < kOpeningSeconds) ++o.last;
    m.play = w;
    m.opening = o;
    return m;
}

/// Plays the match once keeping every allocation's call stack, and prints those of its quiet frames of play
/// and of each event kind's frames.
void printStacks() {
    bench::keepAllocationStacks(1 << 20);
    const RecordedMatch m = recordMatch();
    const auto& frames = m.recorder->frames();
    auto inFrame = [&](long mark, const std::function<bool(const bench::FrameRecord&)>& take) {
        return mark >= 0 && static_cast<std::size_t>(mark) < frames.size() &&
               take(frames[static_cast<std::size_t>(mark)]);
    };
    long counted = 0;
    for (std::size_t i = m.play.first; i < m.play.last; ++i)
        if (frames[i].events.empty()) counted += frames[i].allocations;
    std::printf("quiet frames of play: %ld allocations counted\n", counted);
    bench::printAllocationStacks(stdout, "quiet frames of play", [&](long mark) {
        const auto at = static_cast<std::size_t>(mark);
        return inFrame(mark, [](const bench::FrameRecord& f) { return f.events.empty(); }) && at >= m.play.first &&
               at < m.play.last;
    });
    for (const char* kind :
         {"enter", "drop", "landing", "pickup", "kill", "probe", "death", "countdown", "start", "finish"})
        bench::printAllocationStacks(stdout, std::string(kind) + " frames", [&](long mark) {
            return inFrame(mark, [kind](const bench::FrameRecord& f) {
                return std::find(f.events.begin(), f.events.end(), kind) != f.events.end();
            });
        });
}

} // namespace

int main(int argc, char** argv) {
    int repeat = 5;
    std::string jsonPath = "bench-record.json";
    bool stacks = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--json" && i + 1 < argc) jsonPath = argv[++i];
        else if (a == "--stacks") stacks = true;
        else {
            std::cerr << "usage: MatchRecord [--repeat N] [--json FILE] | --stacks\n";
            return 1;
        }
    }
    try {
        if (stacks) {
            printStacks();
            return 0;
        }
        bench::ResultTable table;
        std::printf("%-58s %-18s %-14s %s\n", "figure", "measured", "target", "");

        table.heading("whole match (arena 1, seed 7, 20 fighters)");
        const long peak = peakResidentKiB();
        table.row("peak resident memory of a headless match", static_cast<double>(peak) / 1024.0, "MiB", "< 32 MiB",
                  peak < 32 * 1024);

        // The match, played `repeat` times with the recorder on; the first run also gives the sim's own wall
        // time without the recorder, beside the bare replay of the same steps.
        std::vector<std::unique_ptr<bench::FrameRecorder>> runs;
        std::vector<double> startUps;
        std::vector<Window> play, opening;
        for (int r = 0; r < repeat; ++r) {
            RecordedMatch m = recordMatch();
            startUps.push_back(m.startUp);
            play.push_back(m.play);
            opening.push_back(m.opening);
            runs.push_back(std::move(m.recorder));
        }
        std::vector<const std::vector<bench::FrameRecord>*> all;
        for (const auto& r : runs) all.push_back(&r->frames());

        // Whole process: sim's wall time per simulated second beside the bare replay of the same steps.
        {
            const double simCpuStart = bench::ThreadClock::now();
            const app::SimReport plain = app::Sim::run(matchOptions());
            const double simCpu = bench::ThreadClock::now() - simCpuStart;
            const auto& recording = runs.front()->recording();
            double simulated = 0;
            for (const auto& s : recording.steps()) simulated += s.dt;
            const double bareCpuStart = bench::ThreadClock::now();
            const auto start = Clock::now();
            {
                bench::BareReplay bare(recording);
                bare.replayAll(0, recording.steps().size());
            }
            const double bareWall = seconds(start, Clock::now());
            const double bareCpu = bench::ThreadClock::now() - bareCpuStart;
            const double simRate = plain.wallSeconds / plain.simulatedSeconds;
            const double bareRate = bareWall / simulated;
            table.row("simulated seconds of the match", plain.simulatedSeconds, "s");
            table.row("sim wall time per simulated second", simRate * 1e3, "ms/s");
            table.row("bare replay wall time per simulated second", bareRate * 1e3, "ms/s");
            table.row("whole sim ÷ bare replay", simRate / bareRate, "x", "<= 1.5", simRate / bareRate <= 1.5);
            const double cpuRatio = (simCpu / plain.simulatedSeconds) / (bareCpu / simulated);
            table.row("whole sim ÷ bare replay, processor time", cpuRatio, "x", "<= 1.5", cpuRatio <= 1.5);
            table.row("start-up to the arena's first frame", median(startUps) * 1e3, "ms");
        }

        table.heading("match frame beside bare Bullet on the same bodies (medians of 30-frame blocks)");
        for (const auto& [name, windows] : {std::pair{"opening of play (20 s)", &opening}, {"whole play", &play}}) {
            std::vector<double> ratios, game, bare, iratios, igame, ibare;
            for (std::size_t r = 0; r < runs.size(); ++r) {
                const BlockFigures f = blocks({all[r]}, (*windows)[r]);
                ratios.push_back(f.ratio);
                game.push_back(f.gameMs);
                bare.push_back(f.bareMs);
                iratios.push_back(f.cpuRatio);
                igame.push_back(f.gameCpuMs);
                ibare.push_back(f.bareCpuMs);
            }
            const std::string n(name);
            table.row(n + ": match frame", median(game), "ms");
            table.row(n + ": bare Bullet", median(bare), "ms");
            table.row(n + ": ratio", median(ratios), "x", "<= 1.5 (1.25)", median(ratios) <= 1.5);
            table.row(n + ": match frame, processor time", median(igame), "ms");
            table.row(n + ": bare Bullet, processor time", median(ibare), "ms");
            table.row(n + ": ratio in processor time", median(iratios), "x", "<= 1.5 (1.25)", median(iratios) <= 1.5);
        }

        // Allocations and hitches from the first run (the runs are the same match).
        const auto& frames = runs.front()->frames();
        const Window w = play.front();
        std::vector<double> playTimes;
        std::map<std::string, std::vector<std::size_t>> byKind;
        double quietAllocations = 0;
        long quietFrames = 0;
        long quietMax = 0;
        for (std::size_t i = w.first; i < w.last; ++i) {
            playTimes.push_back(frames[i].seconds);
            if (frames[i].events.empty()) {
                quietAllocations += static_cast<double>(frames[i].allocations);
                quietMax = std::max(quietMax, frames[i].allocations);
                ++quietFrames;
            }
        }
        // The arena's first frame loads its scene, and the fighters there at the start enter in it: a scene
        // switch of its own, not a bot's entry in play.
        std::vector<std::size_t> sceneFrames;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& events = frames[i].events;
            if (std::find(events.begin(), events.end(), "scene") != events.end()) {
                sceneFrames.push_back(i);
                continue;
            }
            for (const std::string& e : events) byKind[e].push_back(i);
        }

        table.heading("allocations (heap allocations inside World::frame, on its thread)");
        const double perQuiet = quietFrames ? quietAllocations / static_cast<double>(quietFrames) : 0;
        table.row("per quiet frame of play (mean)", perQuiet, "", "0", perQuiet == 0);
        table.row("per quiet frame of play (most)", static_cast<double>(quietMax), "", "0", quietMax == 0);
        for (const char* kind : kPlayEvents) {
            std::vector<double> counts;
            for (std::size_t i : byKind[kind]) counts.push_back(static_cast<double>(frames[i].allocations));
            if (counts.empty()) continue;
            // The first spawn of a template may allocate; the later ones are the steady state.
            std::vector<double> later(counts.begin() + 1, counts.end());
            table.row(std::string(kind) + " frame (first one)", counts.front(), "");
            if (!later.empty())
                table.row(std::string(kind) + " frames after the first (most)",
                          *std::max_element(later.begin(), later.end()), "", "0",
                          *std::max_element(later.begin(), later.end()) == 0);
        }

        if (!sceneFrames.empty())
            table.row("the arena's scene load frame", static_cast<double>(frames[sceneFrames.back()].allocations), "");

        table.heading("hitches (frame times around each event kind, the event's frame and the next)");
        const double med = median(playTimes);
        table.row("median frame of play", med * 1e3, "ms");
        if (!sceneFrames.empty())
            table.row("the arena's scene load frame", frames[sceneFrames.back()].seconds * 1e3, "ms");
        for (const char* kind : kPlayEvents) {
            std::vector<double> around;
            for (std::size_t i : byKind[kind])
                for (std::size_t k = i; k < std::min(i + 2, frames.size()); ++k) around.push_back(frames[k].seconds);
            if (around.empty()) continue;
            const double worst = *std::max_element(around.begin(), around.end());
            table.row(std::string(kind) + ": worst ÷ median", worst / med, "x", "<= 3", worst / med <= 3);
            table.row(std::string(kind) + ": p99 ÷ median", percentile(around, 0.99) / med, "x");
            // Beside the quiet frames of the second before: the median of the whole play is of the late
            // play, with few fighters left, and lies below every frame of the opening.
            double worstLocal = 0;
            for (std::size_t i : byKind[kind]) {
                std::vector<double> before;
                for (std::size_t k = i > 60 ? i - 60 : 0; k < i; ++k)
                    if (frames[k].events.empty()) before.push_back(frames[k].seconds);
                if (before.empty()) continue;
                for (std::size_t k = i; k < std::min(i + 2, frames.size()); ++k)
                    worstLocal = std::max(worstLocal, frames[k].seconds / median(before));
            }
            table.row(std::string(kind) + ": worst ÷ median of the second before", worstLocal, "x");
        }

        table.heading("scaling (synthetic arena; per-frame medians of 30-frame blocks)");
        std::map<int, ScaleResult> byFighters;
        for (int n : {20, 50, 100, 200}) {
            const ScaleResult& r = byFighters[n] = scaleRun(n, 0, 20);
            const std::string f = std::to_string(n) + " fighters: ";
            table.row(f + "frame per fighter", r.gameMs / n * 1e3, "µs");
            table.row(f + "bare Bullet per fighter", r.bareMs / n * 1e3, "µs");
            table.row(f + "frame per fighter, processor time", r.gameCpuMs / n * 1e3, "µs");
            table.row(f + "bare Bullet per fighter, processor time", r.bareCpuMs / n * 1e3, "µs");
        }
        // The exponent of frame cost over fighters, 20 to 200.
        auto exponent = [&](double ScaleResult::*cost) {
            return std::log(byFighters[200].*cost / byFighters[20].*cost) / std::log(10.0);
        };
        for (const auto& [what, game, bare] :
             {std::tuple{"time", &ScaleResult::gameMs, &ScaleResult::bareMs},
              std::tuple{"processor time", &ScaleResult::gameCpuMs, &ScaleResult::bareCpuMs}}) {
            const double g = exponent(game), b = exponent(bare);
            table.row(std::string("growth exponent 20 → 200 fighters (") + what + "): frame", g, "");
            table.row(std::string("growth exponent 20 → 200 fighters (") + what + "): bare Bullet", b, "",
                      "frame's <= Bullet's", g <= b);
        }
        std::map<int, ScaleResult> byItems;
        for (int k : {100, 800}) byItems[k] = scaleRun(20, k, 20);
        for (const auto& [what, unit, game, bare, scale] :
             {std::tuple{"time", "µs", &ScaleResult::gameMs, &ScaleResult::bareMs, 1e3},
              std::tuple{"processor time", "µs", &ScaleResult::gameCpuMs, &ScaleResult::bareCpuMs, 1e3}}) {
            const double g = (byItems[800].*game - byItems[100].*game) / 700 * scale;
            const double b = (byItems[800].*bare - byItems[100].*bare) / 700 * scale;
            const std::string f = std::string("idle item, 100 → 800 (") + what + "): ";
            table.row(f + "frame per item", g, unit);
            table.row(f + "bare Bullet per item", b, unit);
            table.row(f + "frame ÷ bare Bullet", g / b, "x", "<= 1.5", g / b <= 1.5);
        }

        std::ofstream(jsonPath) << nlohmann::json{{"figures", table.json()}}.dump(2) << '\n';
        std::printf("\nwritten: %s\n", jsonPath.c_str());
    } catch (const std::exception& e) {
        std::cerr << "MatchRecord: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
