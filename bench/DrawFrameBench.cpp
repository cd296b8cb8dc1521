// The window's drawing cost for an arena frame at 1280 x 720, set beside the simulation frame's for the
// same scene. Needs a display: run it under Xvfb (Mesa's software renderer) with
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/DrawFrameBench
// The arena is "1" of the content when it has one, else the window tests' showcase scene.
#include "app/GameSession.h"
#include "engine/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

constexpr float kFrame = 1.0f / 60;
// The simulation frame is timed in batches of this many frames, each on a fresh match, so it times play,
// not a match long over.
constexpr int kBatch = 300;

struct Arena {
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "dash-draw-bench";
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::string scene = "1";

    Arena() {
        app::SessionOptions options;
        options.dataDir = dataDir;
        std::filesystem::create_directories(dataDir);
        options.contentDir = DASH_CONTENT_DIR;
        std::ifstream build(options.contentDir / "build.json");
        const auto scenes = nlohmann::json::parse(build).at("scenes");
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
            options.contentDir = std::filesystem::path(DASH_CONTENT_DIR) / "../tests/window/fixtures/showcase";
            scene = "showcase";
        }
        window = std::make_unique<platform::SdlWindow>("Dash Arena bench", 1280, 720);
        session = std::make_unique<app::GameSession>(options);
        session->world().log().setEcho(false);
        renderer = std::make_unique<platform::GlRenderer>(options.contentDir / "sprites", &session->world().log());
        freshMatch();
    }
    /// The scene loaded again and played into the match: bots entered, boxes falling.
    void freshMatch() {
        session->world().loadScene(scene);
        for (int i = 0; i < 600; ++i) session->world().frame(kFrame);
    }
    ~Arena() { std::filesystem::remove_all(dataDir); }
};

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Arena& arena() {
    static Arena a;
    return a;
}

void simulationFrame(benchmark::State& state) {
    Arena& a = arena();
    int inBatch = kBatch;
    for (auto _ : state) {
        if (inBatch == kBatch) {
            state.PauseTiming();
            a.freshMatch();
            state.ResumeTiming();
            inBatch = 0;
        }
        a.session->world().frame(kFrame);
        ++inBatch;
    }
    state.counters["objects"] = static_cast<double>(a.session->world().objects().size());
}

/// The argument turns the sun's shadows on (1) or off (0), so one run gives the shadows' share.
void drawFrame(benchmark::State& state) {
    Arena& a = arena();
    a.renderer->setShadows(state.range(0) != 0);
    int w = 0, h = 0;
    a.window->drawableSize(w, h);
    const platform::CanvasLayout layout(w, h);
    platform::CanvasElements elements;
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        a.renderer->drawWorld(a.session->world(), w, h);
        elements.collect(a.session->world());
        a.renderer->beginCanvas(layout);
        a.renderer->canvas().elements(elements, {});
        a.renderer->endCanvas();
        glFinish(); // the frame's cost includes the GPU's (here the software renderer's) work
    }
    state.counters["elements"] = static_cast<double>(elements.elements().size());
    // Every thread's processor time (the software renderer draws on many), per frame: steadier than the
    // wall clock on a busy machine.
    state.counters["cpu_ms"] = (processCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    a.renderer->setShadows(true);
}

BENCHMARK(simulationFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(drawFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
