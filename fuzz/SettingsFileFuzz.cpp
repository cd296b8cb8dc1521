// Settings files from outside (a file left by another version, damaged on disk, or written by hand): any
// bytes at "settings.db" either open as a store that reads and writes, or are refused with a
// SettingsError; a file moved aside is kept byte for byte, and a write that was answered reads back.
#include "fuzz/FuzzTarget.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Reads the keys a game uses, of both kinds; a value of the wrong kind is a SettingsError naming the key.
void readSome(platform::SqliteSettingsStore& store) {
    for (const char* key : {"Gold", "Name", "Skin", "big", "word", "bytes", ""}) {
        try {
            (void)store.getInt(key);
        } catch (const engine::SettingsError&) {}
        try {
            (void)store.getText(key);
        } catch (const engine::SettingsError&) {}
    }
}

} // namespace

DASH_FUZZ_TARGET(SettingsFileFuzz) {
    static const fuzz::ScratchFolder folder("dash-settings-fuzz");
    std::error_code ignored;
    std::filesystem::remove_all(folder.path(), ignored);
    std::filesystem::create_directories(folder.path());
    const std::filesystem::path file = folder.path() / "settings.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    try {
        platform::SqliteSettingsStore store(file, {.lockWait = std::chrono::milliseconds(0)});
        readSome(store);
        bool written = false;
        try {
            store.setInt("Gold", 4321);
            written = true;
        } catch (const engine::SettingsError&) {}
        if (written && store.getInt("Gold") != 4321) std::abort();
    } catch (const platform::SettingsFileMovedAside& moved) {
        if (std::filesystem::exists(file) || readBytes(moved.movedTo()) != bytes) std::abort();
    } catch (const engine::SettingsError&) {}
    return 0;
}
