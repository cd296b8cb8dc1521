#pragma once

#include "engine/services/SettingsStore.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The settings file was not a settings database and has been moved aside; a store opened on the same
/// path again starts afresh. Nothing else the store reports means that.
class SettingsFileMovedAside : public engine::SettingsError {
public:
    SettingsFileMovedAside(const std::string& what, std::filesystem::path movedTo)
        : engine::SettingsError(what), movedTo_(std::move(movedTo)) {}
    const std::filesystem::path& movedTo() const { return movedTo_; }

private:
    std::filesystem::path movedTo_;
};

/// Stored settings in one SQLite file, one row per key (an integer and a text column, so an integer and a
/// text of the same name are separate entries). Every write is its own transaction, committed to disk
/// (write-ahead log, synchronous=FULL) before the call returns, so a killed process loses nothing written;
/// a step (SettingsStore::begin to commit) is one immediate transaction, on disk whole or not at all.
///
/// Opening: parent folders are created. An empty file is a fresh store. Any other file that is not a
/// settings database (not SQLite at all, whatever its size; cut short or damaged, which the header's page
/// size and count and a full integrity check find; another schema) is moved aside to
/// "<file>.corrupt-<UTC time>" (SQLite's companion files next to it, "-wal", "-shm", "-journal",
/// likewise), never changed or deleted, and the constructor throws SettingsFileMovedAside naming the file
/// and where it went.
///
/// A store that can be read but not written opens, and writeProblem() says why: a file without write
/// permission, or a full disk (reads then keep SQLite's shared index in memory, since its "-shm" file
/// cannot be made, which holds the file's lock while the store is open). Each write that fails throws
/// SettingsError saying the value was not saved. A lock another program holds on the file is waited for
/// (Options::lockWait); one that outlasts the wait is a SettingsError saying so, and a lock SQLite could
/// not wait for (it would deadlock) says that instead. A new file's table is made in one immediate transaction, so
/// programs opening a fresh folder together wait for each other. A file that cannot be read, or made,
/// throws SettingsError naming the cause (and the folder when it cannot be written) and moves nothing.
///
/// A stored value that does not fit the asked type (an integer outside the 32-bit range, or a value of
/// another kind written into the file by hand) reads as missing: 0 or empty. Options::damagedValue hears
/// of each such key once, and the value stays in the file until that key is next written.
///
/// Reads are answered from a cache of the values read and written, so a value read every frame costs no
/// SQLite query: each read asks SQLite only for the file's data version (PRAGMA data_version), and the
/// cache is dropped when another connection has changed the file since. A rolled-back step and a write that
/// failed drop it too, so it never holds a value the file does not.
///
/// One instance per file, used from one thread.
class SqliteSettingsStore : public engine::SettingsStore {
public:
    struct Options {
        /// How long a lock held by another program on the file is waited for, at opening and at each use.
        std::chrono::milliseconds lockWait{10000};
        /// Told once per key whose stored value does not fit its type, with a text naming the key and value.
        std::function<void(const std::string&)> damagedValue = {};
    };

    explicit SqliteSettingsStore(std::filesystem::path file) : SqliteSettingsStore(std::move(file), Options{}) {}
    SqliteSettingsStore(std::filesystem::path file, Options options);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key) override;
    void setText(const std::string& key, const std::string& value) override;

    /// Every key with a stored value, in byte order; for moving the whole of a player's progress.
    std::vector<std::string> keys();
    /// Removes every entry; within a step it is undone by rollback like any write.
    void clear();

    const std::filesystem::path& file() const { return file_; }
    /// Why the settings cannot be written (a read-only file, a full disk); empty when they can.
    const std::string& writeProblem() const { return writeProblem_; }

protected:
    void beginWrites() override;
    void commitWrites() override;
    void rollbackWrites() noexcept override;

private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void open(bool sharedIndexInMemory);
    void close();
    void checkFileBytes() const;
    void checkSchema();
    std::int64_t countSchemaObjects();
    void checkIntegrity();
    /// Switches the file to the write-ahead log, waiting for other programs' reads of it.
    void switchToLog();
    void exec(const char* sql);
    Statement prepare(const char* sql);
    /// Runs a lookup for `key`; true with the statement on its row when a value is stored.
    bool lookup(sqlite3_stmt* select, const std::string& key);
    void write(sqlite3_stmt* upsert, const std::string& key);
    int readInt(const std::string& key);
    std::string readText(const std::string& key);
    /// Drops the cached values when another connection has changed the file since the last read.
    void dropCacheIfChangedElsewhere();
    void dropCache();
    [[noreturn]] void fail(const std::string& what, int code) const;
    /// Reports a stored value that does not fit its type (once per key); the read then takes it as missing.
    void damaged(const std::string& what, const std::string& key);
    /// SQLite's busy handler: waits for a lock up to Options::lockWait, noting how long it waited.
    static int waitForLock(void* store, int attempt);
    std::filesystem::path moveAside() const;
    /// "the disk is full (N bytes free)" when the file's disk has too little room for a write, else empty.
    std::string diskFull() const;
    /// The reason the file's folder cannot be written, or empty.
    std::string folderNotWritable() const;

    std::filesystem::path file_;
    Options options_;
    std::string writeProblem_;
    std::set<std::string> damagedKeys_;
    /// When the current wait for a lock began; empty while the current call has not waited.
    std::optional<std::chrono::steady_clock::time_point> waitBegan_;
    Connection db_;
    Statement selectInt_;
    Statement selectText_;
    Statement upsertInt_;
    Statement upsertText_;
    Statement dataVersion_;
    /// The values read and written since the cache was last dropped, and the data version they belong to.
    std::map<std::string, int, std::less<>> cachedInts_;
    std::map<std::string, std::string, std::less<>> cachedTexts_;
    std::int64_t cachedVersion_ = -1;
};

} // namespace platform
