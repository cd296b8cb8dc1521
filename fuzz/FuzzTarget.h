#pragma once

// Each fuzz target defines its entry as DASH_FUZZ_TARGET(Name) { ...uses data and size... }. In the fuzz
// build that is libFuzzer's entry; built into the plain tests (DASH_FUZZ_REPLAY) it is a function found by
// the target's name in fuzz::targets(), so every kept regression case runs through the very same code.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

inline std::map<std::string, Entry>& targets() {
    static std::map<std::string, Entry> all;
    return all;
}

struct Registration {
    Registration(const char* name, Entry entry) { targets()[name] = entry; }
};

/// A folder of its own for one run of a target, removed with what it holds when the run ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        // Memory-backed where there is such a folder: the targets write and sync files on every input.
        const std::filesystem::path shm = "/dev/shm";
        std::error_code error;
        const auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        path_ = base / (name + "-" + std::to_string(getpid()));
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace fuzz

#ifdef DASH_FUZZ_REPLAY
#define DASH_FUZZ_TARGET(name)                                                                                         \
    static int name##Entry(const std::uint8_t* data, std::size_t size);                                                \
    static const fuzz::Registration name##Registration(#name, name##Entry);                                           \
    static int name##Entry(const std::uint8_t* data, std::size_t size)
#else
#define DASH_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif
