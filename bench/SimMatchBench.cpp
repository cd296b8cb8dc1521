// A whole headless arena match as `dash-arena sim` plays it (start-up scenes, 20 fighters, the autopilot
// and the watcher), on the game's own content. Counters: simulated seconds per wall second
// ("sim_s_per_s") and the match's game seconds ("match_s").
#include "app/Sim.h"

#include <benchmark/benchmark.h>

namespace {

void arenaMatch(benchmark::State& state) {
    app::SimOptions options;
    options.scene = std::to_string(state.range(0));
    options.session.seed = 7;
    options.session.native = app::NativeSide::Desktop;
    options.session.contentDir = DASH_CONTENT_DIR;
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const app::SimReport report = app::Sim::run(options);
        simulated += report.simulatedSeconds;
        wall += report.wallSeconds;
    }
    state.counters["sim_s_per_s"] = simulated / wall;
    state.counters["match_s"] = simulated / static_cast<double>(state.iterations());
}

BENCHMARK(arenaMatch)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
