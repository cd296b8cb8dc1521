#include "platform/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace platform {

namespace {

/// A store failure caused by the file's content; the constructor moves such a file aside.
class DamagedFileError : public engine::SettingsError {
  public:
    using engine::SettingsError::SettingsError;
};

const char* const kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";

/// UTC time as 20250131T235959Z, for the names of files moved aside.
std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string typeName(int sqliteType) {
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_TEXT:
        return "a text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "nothing";
    }
}

/// Leaves a statement ready for its next use whichever way the current use ends.
auto resetOnExit(sqlite3_stmt* statement) {
    auto reset = [](sqlite3_stmt* s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    };
    return std::unique_ptr<sqlite3_stmt, decltype(reset)>(statement, reset);
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file)
    : file_(std::move(file)), db_(nullptr, sqlite3_close_v2), selectInt_(nullptr, sqlite3_finalize),
      selectText_(nullptr, sqlite3_finalize), upsertInt_(nullptr, sqlite3_finalize),
      upsertText_(nullptr, sqlite3_finalize) {
    if (file_.empty()) throw engine::SettingsError("settings file path is empty");
    if (file_.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) {
            throw engine::SettingsError("cannot create the folder \"" + file_.parent_path().string() +
                                        "\" for settings file \"" + file_.string() +
                                        "\": " + error.message());
        }
    }
    try {
        open();
    } catch (const DamagedFileError& damaged) {
        selectInt_.reset();
        selectText_.reset();
        upsertInt_.reset();
        upsertText_.reset();
        db_.reset();
        const std::filesystem::path movedTo = moveAside();
        throw engine::SettingsError(std::string(damaged.what()) + "; the file was moved aside to \"" +
                                    movedTo.string() + "\" and a new store can be started");
    }
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::open() {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) fail("cannot open", opened);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), 2000);

    checkSchema();
    checkIntegrity();
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = FULL");

    selectInt_ = prepare("SELECT int_value FROM entries WHERE key = ?1");
    selectText_ = prepare("SELECT text_value FROM entries WHERE key = ?1");
    upsertInt_ = prepare("INSERT INTO entries (key, int_value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value");
    upsertText_ = prepare("INSERT INTO entries (key, text_value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET text_value = excluded.text_value");
}

void SqliteSettingsStore::checkSchema() {
    // The first read of the file: a file that is not SQLite at all fails here.
    Statement objects = prepare("SELECT count(*) FROM sqlite_master");
    if (sqlite3_step(objects.get()) != SQLITE_ROW) fail("cannot read the schema", sqlite3_errcode(db_.get()));
    if (sqlite3_column_int64(objects.get(), 0) == 0) {
        exec(kCreateTable);
        return;
    }

    Statement columns = prepare("SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid");
    std::string found;
    int step;
    while ((step = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        found += std::string(name ? name : "") + (sqlite3_column_int(columns.get(), 1) == 1 ? "*" : "") + ",";
    }
    if (step != SQLITE_DONE) fail("cannot read the schema", step);
    if (found != "key*,int_value,text_value,") {
        throw DamagedFileError("settings file \"" + file_.string() +
                               "\" is an SQLite database of another kind: it has no table \"entries\" "
                               "(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)");
    }
}

void SqliteSettingsStore::checkIntegrity() {
    Statement check = prepare("PRAGMA quick_check(1)");
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW) fail("cannot check the file", step);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string text = verdict ? verdict : "";
    if (text != "ok") throw DamagedFileError("settings file \"" + file_.string() + "\" is damaged: " + text);
}

void SqliteSettingsStore::exec(const char* sql) {
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) fail(std::string("cannot run \"") + sql + "\"", result);
}

SqliteSettingsStore::Statement SqliteSettingsStore::prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw, sqlite3_finalize);
    if (result != SQLITE_OK) fail(std::string("cannot prepare \"") + sql + "\"", result);
    return statement;
}

bool SqliteSettingsStore::lookup(sqlite3_stmt* select, const std::string& key) {
    // The key's bytes stay alive for the whole use of the statement, so SQLite need not copy them.
    sqlite3_bind_text64(select, 1, key.data(), key.size(), nullptr, SQLITE_UTF8);
    const int step = sqlite3_step(select);
    if (step == SQLITE_DONE) return false;
    if (step != SQLITE_ROW) fail("cannot read key \"" + key + "\"", step);
    return sqlite3_column_type(select, 0) != SQLITE_NULL;
}

void SqliteSettingsStore::write(sqlite3_stmt* upsert, const std::string& key) {
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), nullptr, SQLITE_UTF8);
    const int step = sqlite3_step(upsert);
    if (step != SQLITE_DONE) fail("cannot write key \"" + key + "\"", step);
}

int SqliteSettingsStore::getInt(const std::string& key) {
    const auto reset = resetOnExit(selectInt_.get());
    if (!lookup(selectInt_.get(), key)) return 0;
    const int type = sqlite3_column_type(selectInt_.get(), 0);
    if (type != SQLITE_INTEGER) failForKey("holds " + typeName(type) + " where an integer belongs", key);
    const sqlite3_int64 stored = sqlite3_column_int64(selectInt_.get(), 0);
    if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
        failForKey("holds the integer " + std::to_string(stored) + ", outside the 32-bit range", key);
    }
    return static_cast<int>(stored);
}

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    const auto reset = resetOnExit(upsertInt_.get());
    sqlite3_bind_int64(upsertInt_.get(), 2, value);
    write(upsertInt_.get(), key);
}

std::string SqliteSettingsStore::getText(const std::string& key) {
    const auto reset = resetOnExit(selectText_.get());
    if (!lookup(selectText_.get(), key)) return {};
    const int type = sqlite3_column_type(selectText_.get(), 0);
    if (type != SQLITE_TEXT) failForKey("holds " + typeName(type) + " where a text belongs", key);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(selectText_.get(), 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(selectText_.get(), 0));
    return bytes ? std::string(bytes, size) : std::string();
}

void SqliteSettingsStore::setText(const std::string& key, const std::string& value) {
    const auto reset = resetOnExit(upsertText_.get());
    sqlite3_bind_text64(upsertText_.get(), 2, value.data(), value.size(), nullptr, SQLITE_UTF8);
    write(upsertText_.get(), key);
}

void SqliteSettingsStore::fail(const std::string& what, int code) const {
    const std::string detail = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        throw DamagedFileError("settings file \"" + file_.string() + "\" is not a usable SQLite database (" +
                               detail + ")");
    }
    throw engine::SettingsError("settings file \"" + file_.string() + "\": " + what + ": " + detail);
}

void SqliteSettingsStore::failForKey(const std::string& what, const std::string& key) const {
    throw engine::SettingsError("settings file \"" + file_.string() + "\": key \"" + key + "\" " + what);
}

std::filesystem::path SqliteSettingsStore::moveAside() const {
    // The database file and the companions SQLite keeps next to it go together, under one free name.
    const std::string base = file_.string();
    const char* const companions[] = {"", "-wal", "-shm", "-journal"};
    const std::string stamp = ".corrupt-" + timestamp();
    std::string suffix = stamp;
    for (int attempt = 2; std::filesystem::exists(base + suffix); ++attempt) {
        if (attempt > 100) {
            throw engine::SettingsError("settings file \"" + base +
                                        "\" is damaged and no free name was found to move it aside");
        }
        suffix = stamp + "-" + std::to_string(attempt);
    }
    for (const char* companion : companions) {
        const std::string from = base + companion;
        std::error_code error;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, from + suffix, error);
        if (error) {
            throw engine::SettingsError("settings file \"" + base +
                                        "\" is damaged and could not be moved aside to \"" + from + suffix +
                                        "\": " + error.message());
        }
    }
    return base + suffix;
}

} // namespace platform
