#pragma once

#include "engine/services/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// Stored settings in one SQLite file, one row per key (an integer and a text column, so an integer and a
/// text of the same name are separate entries). Every write is its own transaction, committed to disk
/// (write-ahead log, synchronous=FULL) before the call returns, so a killed process loses nothing written.
///
/// Opening: parent folders are created. A file that is not a settings database (not SQLite at all,
/// damaged, or another schema) is moved aside to "<file>.corrupt-<UTC time>" (SQLite's companion files
/// next to it, "-wal", "-shm", "-journal", likewise), never changed or deleted, and the constructor throws
/// engine::SettingsError naming the file and where it went. Constructing again on the same path then starts a
/// fresh store. Other failures (no permission, no space) throw SettingsError and move nothing.
///
/// Reads throw SettingsError naming the key when the stored value does not fit the asked type: an
/// integer outside the 32-bit range, or a value of another kind written into the file by hand.
///
/// One instance per file, used from one thread.
class SqliteSettingsStore : public engine::SettingsStore {
  public:
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key) override;
    void setText(const std::string& key, const std::string& value) override;

    const std::filesystem::path& file() const { return file_; }

  private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void open();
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

    std::filesystem::path file_;
    Connection db_;
    Statement selectInt_;
    Statement selectText_;
    Statement upsertInt_;
    Statement upsertText_;
};

} // namespace platform
