// The window's cost at rest: the CPU time the whole `dash-arena play` process takes, as a share of one
// core, while it shows a still main menu, the menu with the window unfocused, and a paused match. Needs a
// display: run it under Xvfb with
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/IdleWindowBench
// Each case starts the game on a fresh data folder with a short window script that brings it to the
// screen and then hands the window over (real time from there on), waits for it to settle, and reads
// the process's CPU time from /proc over the measured seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr auto kSettle = std::chrono::seconds(8); ///< loading, first start and the script's own frames
constexpr auto kMeasured = std::chrono::seconds(5);

/// User plus system CPU seconds of a process so far.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    // Read through the stream buffer as a whole: GCC 12 takes an istreambuf_iterator's inlined reads for
    // null dereferences (-Wnull-dereference).
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // The fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) {
            stime = std::stod(field);
            break;
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void idleCase(benchmark::State& state, const std::vector<std::string>& script) {
    const fs::path dir = fs::temp_directory_path() / ("dash-idle-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "script.jsonl");
        for (const auto& line : script) out << line << '\n';
    }
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
            execl(DASH_EXECUTABLE, DASH_EXECUTABLE, "--data-dir", (dir / "data").c_str(), "play", "--script",
                  (dir / "script.jsonl").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(kSettle);
        const double before = cpuSeconds(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kMeasured);
        const double used = cpuSeconds(pid) - before;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        state.SetIterationTime(wall);
        state.counters["cores"] = used / wall; // 1 = one core kept busy
    }
    fs::remove_all(dir);
}

const std::string kToMenu = R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})";

void stillMenu(benchmark::State& state) { idleCase(state, {kToMenu, R"({"cmd": "frames", "n": 30})"}); }

void unfocusedMenu(benchmark::State& state) { idleCase(state, {kToMenu, R"({"cmd": "blur"})"}); }

void pausedMatch(benchmark::State& state) {
    idleCase(state, {kToMenu, R"({"cmd": "tap", "object": "b_Play"})",
                     R"({"cmd": "run", "seconds": 15, "until_scene": "tutorial"})", R"({"cmd": "run", "seconds": 1})",
                     R"({"cmd": "key", "key": "Escape"})", R"({"cmd": "frames", "n": 2})"});
}

BENCHMARK(stillMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(unfocusedMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(pausedMatch)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
