#include "platform/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace {

/// A store failure caused by the file's content; the constructor moves such a file aside.
class DamagedFileError : public engine::SettingsError {
public:
    using engine::SettingsError::SettingsError;
};

/// Any other failed SQLite call, with its result code.
class CallError : public engine::SettingsError {
public:
    CallError(const std::string& what, int result) : engine::SettingsError(what), code(result) {}
    int code;
};

// The file's first bytes, as every SQLite database begins.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
// Less room than this on the disk and a write (a page and its log frame, synced) may not fit.
constexpr std::uintmax_t kWriteRoom = 64 * 1024;

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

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
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "nothing";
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

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options), db_(nullptr, sqlite3_close_v2), selectInt_(nullptr, sqlite3_finalize),
      selectText_(nullptr, sqlite3_finalize), upsertInt_(nullptr, sqlite3_finalize),
      upsertText_(nullptr, sqlite3_finalize), dataVersion_(nullptr, sqlite3_finalize) {
    if (file_.empty()) throw engine::SettingsError("settings file path is empty");
    if (file_.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) {
            throw engine::SettingsError("cannot create the folder \"" + file_.parent_path().string() +
                                        "\" for settings file \"" + file_.string() + "\": " + error.message());
        }
    }
    try {
        checkFileBytes();
        const bool existed = sizeOf(file_) > 0;
        try {
            open(false);
        } catch (const CallError& error) {
            // An existing file that cannot be read as usual because SQLite cannot make or grow its shared
            // index file beside it (a full disk) can still be read with that index kept in memory.
            const int primary = error.code & 0xff;
            if (!existed || (primary != SQLITE_IOERR && primary != SQLITE_FULL)) throw;
            close();
            open(true);
            if (writeProblem_.empty()) writeProblem_ = error.what();
        }
    } catch (const DamagedFileError& damaged) {
        close();
        const std::filesystem::path movedTo = moveAside();
        throw SettingsFileMovedAside(std::string(damaged.what()) + "; the file was moved aside to \"" +
                                         movedTo.string() + "\" and a new store can be started",
                                     movedTo);
    }
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::open(bool sharedIndexInMemory) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) fail("cannot open", opened);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_handler(db_.get(), &SqliteSettingsStore::waitForLock, this);
    // Before the first read: in this mode SQLite keeps the log's index in memory instead of a "-shm" file.
    if (sharedIndexInMemory) exec("PRAGMA locking_mode = EXCLUSIVE");

    // The whole file is checked before anything is written to it (making the table on a file with no
    // schema would change a damaged file that is then moved aside).
    checkIntegrity();
    checkSchema();
    if (sqlite3_db_readonly(db_.get(), "main") == 1)
        writeProblem_ = "the file is read-only (no permission to write it)";
    else writeProblem_ = diskFull();
    // Switching the log mode writes the file: only done where writes can work.
    if (writeProblem_.empty()) switchToLog();
    exec("PRAGMA synchronous = FULL");

    selectInt_ = prepare("SELECT int_value FROM entries WHERE key = ?1");
    selectText_ = prepare("SELECT text_value FROM entries WHERE key = ?1");
    upsertInt_ = prepare("INSERT INTO entries (key, int_value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value");
    upsertText_ = prepare("INSERT INTO entries (key, text_value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET text_value = excluded.text_value");
    dataVersion_ = prepare("PRAGMA data_version");
}

void SqliteSettingsStore::close() {
    selectInt_.reset();
    selectText_.reset();
    upsertInt_.reset();
    upsertText_.reset();
    dataVersion_.reset();
    db_.reset();
    dropCache();
}

void SqliteSettingsStore::checkFileBytes() const {
    // SQLite takes a file too short for its header for an empty database and would write over it; and it
    // reads a file cut short within a page as if the missing bytes were zeros. Both are found here.
    std::ifstream in(file_, std::ios::binary);
    if (!in) return; // missing (a fresh store) or unreadable, which opening reports
    unsigned char header[kHeaderSize] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return; // empty: a fresh store
    const std::string prefix = "settings file \"" + file_.string() + "\" ";
    if (got < kMagic.size() || std::string_view(reinterpret_cast<const char*>(header), kMagic.size()) != kMagic)
        throw DamagedFileError(prefix + "is not an SQLite database (its " + std::to_string(sizeOf(file_)) +
                               " bytes do not start as one)");
    if (got < kHeaderSize) throw DamagedFileError(prefix + "is cut short within the database header");
    // Committed pages still in the log, or a rollback journal left by a crash, belong to the file: its size
    // is only whole once SQLite has copied them back or rolled back.
    if (sizeOf(file_.string() + "-wal") > 0 || sizeOf(file_.string() + "-journal") > 0) return;
    const std::uint32_t field = bigEndian(header + 16, 2);
    const std::uintmax_t pageSize = field == 1 ? 65536 : field;
    const std::uintmax_t size = sizeOf(file_);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        throw DamagedFileError(prefix + "is damaged: its header gives the page size " + std::to_string(pageSize));
    if (size % pageSize != 0)
        throw DamagedFileError(prefix + "is damaged: its " + std::to_string(size) + " bytes are not whole pages of " +
                               std::to_string(pageSize));
    // The page count in the header holds when it was written with the current change counter.
    const std::uint32_t pages = bigEndian(header + 28, 4);
    if (pages != 0 && bigEndian(header + 92, 4) == bigEndian(header + 24, 4) && pages != size / pageSize)
        throw DamagedFileError(prefix + "is damaged: it holds " + std::to_string(size / pageSize) +
                               " pages where its header says " + std::to_string(pages));
}

std::int64_t SqliteSettingsStore::countSchemaObjects() {
    Statement objects = prepare("SELECT count(*) FROM sqlite_master");
    const int step = sqlite3_step(objects.get());
    if (step != SQLITE_ROW) fail("cannot read the schema", step);
    return sqlite3_column_int64(objects.get(), 0);
}

void SqliteSettingsStore::checkSchema() {
    if (countSchemaObjects() == 0) {
        // Programs starting together on a fresh folder meet here. The write lock is taken before anything
        // is read, so SQLite waits for it (a read lock upgraded later would fail at once), and the table is
        // made only by the first of them.
        exec("BEGIN IMMEDIATE");
        try {
            if (countSchemaObjects() == 0) exec(kCreateTable);
            exec("COMMIT");
        } catch (...) {
            rollbackWrites();
            throw;
        }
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
    // Anything else in the file (a trigger could change what is written) makes it a database of another kind.
    Statement others = prepare("SELECT count(*) FROM sqlite_master WHERE NOT ((type = 'table' AND name = 'entries') "
                               "OR (type = 'index' AND name = 'sqlite_autoindex_entries_1'))");
    if (sqlite3_step(others.get()) != SQLITE_ROW) fail("cannot read the schema", sqlite3_errcode(db_.get()));
    if (const auto count = sqlite3_column_int64(others.get(), 0); count != 0) {
        throw DamagedFileError("settings file \"" + file_.string() +
                               "\" is an SQLite database of another kind: beside the table \"entries\" it holds " +
                               std::to_string(count) + " other tables, indexes, views or triggers");
    }
}

void SqliteSettingsStore::checkIntegrity() {
    // The full check, indexes against their table too: on a store of a few dozen entries it costs well
    // under a millisecond (docs/architecture.md).
    Statement check = prepare("PRAGMA integrity_check(1)");
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW) fail("cannot check the file", step);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string text = verdict ? verdict : "";
    if (text != "ok") throw DamagedFileError("settings file \"" + file_.string() + "\" is damaged: " + text);
}

void SqliteSettingsStore::switchToLog() {
    // The switch needs the file to itself, and SQLite does not wait for that: while another program
    // starting on the same file reads it, the switch is tried again, up to the lock wait.
    const auto began = std::chrono::steady_clock::now();
    for (int attempt = 0;; ++attempt) {
        const int result = sqlite3_exec(db_.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) return;
        const auto now = std::chrono::steady_clock::now();
        if ((result & 0xff) != SQLITE_BUSY || now - began >= options_.lockWait) {
            if ((result & 0xff) == SQLITE_BUSY) waitBegan_ = began;
            fail("cannot run \"PRAGMA journal_mode = WAL\"", result);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 10 ? 1 : 10));
    }
}

void SqliteSettingsStore::exec(const char* sql) {
    waitBegan_.reset();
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
    waitBegan_.reset();
    // The key's bytes stay alive for the whole use of the statement, so SQLite need not copy them.
    sqlite3_bind_text64(select, 1, key.data(), key.size(), nullptr, SQLITE_UTF8);
    const int step = sqlite3_step(select);
    if (step == SQLITE_DONE) return false;
    if (step != SQLITE_ROW) fail("cannot read key \"" + key + "\"", step);
    return sqlite3_column_type(select, 0) != SQLITE_NULL;
}

void SqliteSettingsStore::write(sqlite3_stmt* upsert, const std::string& key) {
    waitBegan_.reset();
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), nullptr, SQLITE_UTF8);
    const int step = sqlite3_step(upsert);
    if (step == SQLITE_DONE) return;
    // SQLite may have ended the step's transaction with the failed write, undoing the step's earlier writes.
    dropCache();
    fail("key \"" + key + "\" was not saved", step);
}

void SqliteSettingsStore::dropCacheIfChangedElsewhere() {
    waitBegan_.reset();
    const auto reset = resetOnExit(dataVersion_.get());
    const int step = sqlite3_step(dataVersion_.get());
    if (step != SQLITE_ROW) fail("cannot read the file's data version", step);
    const std::int64_t version = sqlite3_column_int64(dataVersion_.get(), 0);
    if (version == cachedVersion_) return;
    dropCache();
    cachedVersion_ = version;
}

void SqliteSettingsStore::dropCache() {
    cachedInts_.clear();
    cachedTexts_.clear();
}

int SqliteSettingsStore::getInt(const std::string& key) {
    dropCacheIfChangedElsewhere();
    if (const auto cached = cachedInts_.find(key); cached != cachedInts_.end()) return cached->second;
    const int value = readInt(key);
    cachedInts_.emplace(key, value);
    return value;
}

std::string SqliteSettingsStore::getText(const std::string& key) {
    dropCacheIfChangedElsewhere();
    if (const auto cached = cachedTexts_.find(key); cached != cachedTexts_.end()) return cached->second;
    std::string value = readText(key);
    cachedTexts_.emplace(key, value);
    return value;
}

int SqliteSettingsStore::readInt(const std::string& key) {
    const auto reset = resetOnExit(selectInt_.get());
    if (!lookup(selectInt_.get(), key)) return 0;
    const int type = sqlite3_column_type(selectInt_.get(), 0);
    if (type != SQLITE_INTEGER) {
        damaged("holds " + typeName(type) + " where an integer belongs; it reads as 0", key);
        return 0;
    }
    const sqlite3_int64 stored = sqlite3_column_int64(selectInt_.get(), 0);
    if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
        damaged("holds the integer " + std::to_string(stored) + ", outside the 32-bit range; it reads as 0", key);
        return 0;
    }
    return static_cast<int>(stored);
}

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    const auto reset = resetOnExit(upsertInt_.get());
    sqlite3_bind_int64(upsertInt_.get(), 2, value);
    write(upsertInt_.get(), key);
    cachedInts_.insert_or_assign(key, value);
}

std::string SqliteSettingsStore::readText(const std::string& key) {
    const auto reset = resetOnExit(selectText_.get());
    if (!lookup(selectText_.get(), key)) return {};
    const int type = sqlite3_column_type(selectText_.get(), 0);
    if (type != SQLITE_TEXT) {
        damaged("holds " + typeName(type) + " where a text belongs; it reads as empty", key);
        return {};
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(selectText_.get(), 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(selectText_.get(), 0));
    return bytes ? std::string(bytes, size) : std::string();
}

void SqliteSettingsStore::setText(const std::string& key, const std::string& value) {
    const auto reset = resetOnExit(upsertText_.get());
    sqlite3_bind_text64(upsertText_.get(), 2, value.data(), value.size(), nullptr, SQLITE_UTF8);
    write(upsertText_.get(), key);
    cachedTexts_.insert_or_assign(key, value);
}

std::vector<std::string> SqliteSettingsStore::keys() {
    waitBegan_.reset();
    Statement select = prepare("SELECT key FROM entries WHERE int_value IS NOT NULL OR text_value IS NOT NULL "
                               "ORDER BY key");
    std::vector<std::string> found;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        found.emplace_back(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
    }
    if (step != SQLITE_DONE) fail("cannot list the stored keys", step);
    return found;
}

void SqliteSettingsStore::clear() {
    dropCache();
    exec("DELETE FROM entries");
}

void SqliteSettingsStore::fail(const std::string& what, int code) const {
    std::string detail = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        throw DamagedFileError("settings file \"" + file_.string() + "\" is not a usable SQLite database (" + detail +
                               ")");
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        detail = waitBegan_ ? "another program holds the file locked, still after waiting " +
                                  std::to_string(options_.lockWait.count()) + " ms (" + detail + ")"
                            : "another program holds the file locked, and SQLite gave up at once without "
                              "waiting, since waiting could deadlock (" +
                                  detail + ")";
    } else if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && !diskFull().empty())) {
        detail = (diskFull().empty() ? std::string("the disk is full") : diskFull()) + " (" + detail + ")";
    }
    if (const std::string folder = folderNotWritable(); !folder.empty()) detail += "; " + folder;
    throw CallError("settings file \"" + file_.string() + "\": " + what + ": " + detail, code);
}

void SqliteSettingsStore::damaged(const std::string& what, const std::string& key) {
    if (!damagedKeys_.insert(key).second || !options_.damagedValue) return;
    options_.damagedValue("settings file \"" + file_.string() + "\": key \"" + key + "\" " + what +
                          " (the value stays in the file until the key is written again)");
}

int SqliteSettingsStore::waitForLock(void* store, int attempt) {
    auto& self = *static_cast<SqliteSettingsStore*>(store);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0 || !self.waitBegan_) self.waitBegan_ = now;
    const auto waited = now - *self.waitBegan_;
    if (waited >= self.options_.lockWait) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(self.options_.lockWait - waited);
    std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(attempt < 10 ? 1 : 10)));
    return 1;
}

void SqliteSettingsStore::beginWrites() { exec("BEGIN IMMEDIATE"); }

void SqliteSettingsStore::commitWrites() {
    waitBegan_.reset();
    const int result = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return;
    rollbackWrites();
    fail("the step was not saved", result);
}

void SqliteSettingsStore::rollbackWrites() noexcept {
    dropCache();
    // A failed write may have ended the transaction already.
    if (db_ && sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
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
            throw engine::SettingsError("settings file \"" + base + "\" is damaged and could not be moved aside to \"" +
                                        from + suffix + "\": " + error.message());
        }
    }
    return base + suffix;
}

std::string SqliteSettingsStore::diskFull() const {
    struct statvfs disk {};
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    if (statvfs(folder.c_str(), &disk) != 0) return {};
    // Root may use the blocks kept back for it.
    const std::uintmax_t blocks = geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    const std::uintmax_t room = blocks * disk.f_frsize;
    if (room >= kWriteRoom) return {};
    return "the disk is full (" + std::to_string(room) + " bytes free)";
}

std::string SqliteSettingsStore::folderNotWritable() const {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    if (access(folder.c_str(), W_OK) == 0) return {};
    return "the folder \"" + folder.string() + "\" cannot be written (" + std::strerror(errno) + ")";
}

} // namespace platform
