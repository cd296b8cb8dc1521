#pragma once

#include "engine/services/SettingsStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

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
/// (write-ahead log, synchronous=FULL) before the call returns, so a killed process loses nothing written.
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
/// (Options::lockWait); one that outlasts the wait is a SettingsError saying so. A file that cannot be
/// read, or made, throws SettingsError naming the cause (and the folder when it cannot be written) and
/// moves nothing.
///
/// Reads throw SettingsError naming the key when the stored value does not fit the asked type: an
/// integer outside the 32-bit range, or a value of another kind written into the file by hand.
///
/// One instance per file, used from one thread.
class SqliteSettingsStore : public engine::SettingsStore {
public:
    struct Options {
        /// How long a lock held by another program on the file is waited for, at opening and at each use.
        std::chrono::milliseconds lockWait{10000};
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

    const std::filesystem::path& file() const { return file_; }
    /// Why the settings cannot be written (a read-only file, a full disk); empty when they can.
    const std::string& writeProblem() const { return writeProblem_; }

private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void open(bool sharedIndexInMemory);
    void close();
    void checkFileBytes() const;
    void checkSchema();
    void checkIntegrity();
    void exec(const char* sql);
    Statement prepare(const char* sql);
    /// Runs a lookup for `key`; true with the statement on its row when a value is stored.
    bool lookup(sqlite3_stmt* select, const std::string& key);
    void write(sqlite3_stmt* upsert, const std::string& key);
    [[noreturn]] void fail(const std::string& what, int code) const;
    [[noreturn]] void failForKey(const std::string& what, const std::string& key) const;
    std::filesystem::path moveAside() const;
    /// "the disk is full (N bytes free)" when the file's disk has too little room for a write, else empty.
    std::string diskFull() const;
    /// The reason the file's folder cannot be written, or empty.
    std::string folderNotWritable() const;

    std::filesystem::path file_;
    Options options_;
    std::string writeProblem_;
    Connection db_;
    Statement selectInt_;
    Statement selectText_;
    Statement upsertInt_;
    Statement upsertText_;
};

} // namespace platform
