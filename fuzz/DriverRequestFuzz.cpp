// Driver request lines from outside: whatever a line holds, the driver answers it with one JSON object
// that says whether it worked, and keeps going. Requests that start a game or run long are left out so a
// run stays on its one temporary data folder and stays quick.
#include "app/Driver.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

/// The run's data folder, removed when the run ends (after the driver, which is made later, has gone).
struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dash-driver-fuzz-" + std::to_string(getpid()));
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

app::Driver& driver() {
    static DataFolder folder;
    static std::unique_ptr<app::Driver> instance = [] {
        app::SessionOptions defaults;
        defaults.contentDir = DASH_CONTENT_DIR;
        auto d = std::make_unique<app::Driver>(defaults);
        const nlohmann::json start = {{"cmd", "start"}, {"data_dir", folder.path.string()}};
        if (nlohmann::json::parse(d->handle(start.dump()))["ok"] != true) std::abort();
        if (nlohmann::json::parse(d->handle(R"({"cmd": "load", "index": 0})"))["ok"] != true) std::abort();
        return d;
    }();
    return *instance;
}

bool leftOut(const std::string& line) {
    const auto request = nlohmann::json::parse(line, nullptr, false);
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) return false;
    const std::string cmd = request["cmd"];
    return cmd == "start" || cmd == "frames" || cmd == "run" || cmd == "quit";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos || leftOut(line)) return 0;
    const auto answer = nlohmann::json::parse(driver().handle(line), nullptr, false);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
    return 0;
}
