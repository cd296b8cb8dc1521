#pragma once

// Each fuzz target defines its entry as DASH_FUZZ_TARGET(Name) { ...uses data and size... }. In the fuzz
// build that is libFuzzer's entry; built into the plain tests (DASH_FUZZ_REPLAY) it is a function found by
// the target's name in fuzz::targets(), so every kept regression case runs through the very same code.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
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

/// A mutation for targets that read JSON: nests the value after a random ':' (or the whole text) in up to a
/// few thousand arrays. Plain mutations grow nesting a few levels at a time and keep no deeper input, as
/// depth adds no new code, so a reader that recurses would never meet the depth that breaks it.
inline std::size_t nestDeeply(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    std::mt19937 random(seed);
    std::size_t colons = 0;
    for (std::size_t i = 0; i < size; ++i) colons += data[i] == ':';
    std::size_t start = 0;
    std::size_t end = size;
    if (colons > 0) {
        std::size_t pick = std::uniform_int_distribution<std::size_t>(0, colons - 1)(random);
        for (start = 0; pick > 0 || data[start] != ':'; ++start) pick -= data[start] == ':';
        ++start;
        // The value ends at the first ',' or '}' not inside brackets or a text.
        int depth = 0;
        bool inText = false;
        for (end = start; end < size; ++end) {
            const std::uint8_t c = data[end];
            if (inText) {
                if (c == '\\') ++end;
                else if (c == '"') inText = false;
            } else if (c == '"') inText = true;
            else if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') {
                if (depth-- == 0) break;
            } else if (c == ',' && depth == 0) break;
        }
        end = std::min(end, size);
    }
    if (size + 2 > maxSize) return size;
    const std::size_t levels =
        std::uniform_int_distribution<std::size_t>(1, std::min<std::size_t>(8192, (maxSize - size) / 2))(random);
    std::memmove(data + end + 2 * levels, data + end, size - end);
    std::memmove(data + start + levels, data + start, end - start);
    std::memset(data + start, '[', levels);
    std::memset(data + end + levels, ']', levels);
    return size + 2 * levels;
}

} // namespace fuzz

#ifdef DASH_FUZZ_REPLAY
#define DASH_FUZZ_JSON_MUTATOR()
#else
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);
/// One mutation in sixteen nests deeply (fuzz::nestDeeply); the others are libFuzzer's own.
#define DASH_FUZZ_JSON_MUTATOR()                                                                                       \
    extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,          \
                                                   unsigned seed) {                                                    \
        if (seed % 16 == 0) return fuzz::nestDeeply(data, size, maxSize, seed);                                        \
        return LLVMFuzzerMutate(data, size, maxSize);                                                                  \
    }
#endif

#ifdef DASH_FUZZ_REPLAY
#define DASH_FUZZ_TARGET(name)                                                                                         \
    static int name##Entry(const std::uint8_t* data, std::size_t size);                                                \
    static const fuzz::Registration name##Registration(#name, name##Entry);                                            \
    static int name##Entry(const std::uint8_t* data, std::size_t size)
#else
#define DASH_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif
