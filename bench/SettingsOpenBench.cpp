// Opening the stored settings at the game's size (a few dozen entries): the whole open, and the two
// integrity checks SQLite offers on their own, to weigh the full check against the quick one.
#include "platform/sqlite/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kEntries = 48;

/// A settings file of kEntries integers and as many texts, made once per run.
const std::filesystem::path& settingsFile() {
    static const std::filesystem::path file = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dash-settings-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const std::filesystem::path path = std::filesystem::path(pattern) / "settings.db";
        platform::SqliteSettingsStore store(path);
        for (int i = 0; i < kEntries; ++i) {
            store.setInt("level" + std::to_string(i) + "_best", i * 1000);
            store.setText("skin" + std::to_string(i), "skin name " + std::to_string(i));
        }
        return path;
    }();
    return file;
}

void OpenStore(benchmark::State& state) {
    for (auto _ : state) {
        platform::SqliteSettingsStore store(settingsFile());
        benchmark::DoNotOptimize(store.getInt("level3_best"));
    }
}
BENCHMARK(OpenStore)->Unit(benchmark::kMicrosecond);

void Check(benchmark::State& state, const char* pragma) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(settingsFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
    for (auto _ : state) {
        // A fresh connection state each time, as at opening: the page cache is emptied.
        sqlite3_db_release_memory(db);
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(Check, quick, "PRAGMA quick_check(1)")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, full, "PRAGMA integrity_check(1)")->Unit(benchmark::kMicrosecond);

} // namespace
