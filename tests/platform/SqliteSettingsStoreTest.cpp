/*
 * Checks a settings store that keeps integers and texts by key in one SQLite file, mostly by
 * writing through one store and reading through another on the same path. Raw SQL, byte copies and
 * forked processes play the hand edits, damage, crashes and rival programs that the store's own
 * calls cannot produce. The fixture supplies a temporary folder; the helpers build a file in it,
 * spoil it and inspect what remains. Scopes matter throughout: a closing brace often ends a store
 * or drops an uncommitted step before the next lines look at the file.
 */
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;

namespace {

// Binary mode keeps the bytes as they are, which the exact comparisons of moved files depend on. A
// file that cannot be opened gives an empty string, not an error.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent folders come first because an ofstream does not create them. The temporary stream
// closes at the end of its statement, so the bytes are in the file on return.
void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Runs SQL on the file directly, as a person editing it by hand would.
void runSql(const fs::path& file, const std::string& sql) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the connection is closed before
    // the check below, which may return early. That return leaves this helper only; the calling
    // test runs on.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place with a unique ending, so it needs a writable
        // buffer, and root_ can take the path only afterwards.
        std::string pattern = (fs::path(::testing::TempDir()) / "settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    // The forked children end by _exit or a signal, so they do not come through here and delete
    // the folder that the parent still checks.
    void TearDown() override { fs::remove_all(root_); }

    /// In a folder that does not exist yet: the store makes it.
    fs::path dbFile() const { return root_ / "data" / "dir" / "settings.db"; }

    // The directory iterator throws if the data folder does not exist, so call this after
    // something has created it. The order of the result is unspecified.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dbFile().parent_path())) {
            if (entry.path().filename().string().starts_with("settings.db.corrupt-")) found.push_back(entry.path());
        }
        return found;
    }

    fs::path root_;
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopeningAndMissingOnesReadEmpty) {
    const std::vector<std::pair<std::string, int>> ints = {{"Gold", 1250},
                                                           {"zero", 0},
                                                           {"min", std::numeric_limits<int>::min()},
                                                           {"max", std::numeric_limits<int>::max()},
                                                           {"negative", -7}};
    // The explicit length 3 keeps the NUL inside the text; built from the literal alone, the
    // string would end after "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Name", "Player"}, {"empty", ""}, {"unicode", "金钱不足！ Привет"}, {"nul", std::string("a\0b", 3)}};
    {
        SqliteSettingsStore store(dbFile());
        for (const auto& entry : ints) store.setInt(entry.first, 12345);
        for (const auto& [key, value] : ints) store.setInt(key, value); // overwrites
        for (const auto& entry : texts) store.setText(entry.first, "old");
        for (const auto& [key, value] : texts) store.setText(key, value);
    }
    SqliteSettingsStore reopened(dbFile());
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened.getInt(key), value) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(reopened.getText(key), value) << key;
    EXPECT_EQ(reopened.getInt("never written"), 0);
    EXPECT_EQ(reopened.getText("never written"), "");
}

// A key has room for one integer and one text, and writing one kind leaves the other alone. A key
// that holds just the other kind reads as missing, with no conversion: "OnlyText" holds "17", yet
// its integer is 0.
TEST_F(SqliteSettingsStoreTest, IntAndTextOfOneKeyAreSeparateEntries) {
    {
        SqliteSettingsStore store(dbFile());
        store.setInt("Skin", 5);
        store.setText("Skin", "red");
        store.setInt("Skin", 6); // must not clear the text
        store.setInt("OnlyInt", 42);
        store.setText("OnlyText", "17");
    }
    SqliteSettingsStore store(dbFile());
    EXPECT_EQ(store.getInt("Skin"), 6);
    EXPECT_EQ(store.getText("Skin"), "red");
    EXPECT_EQ(store.getText("OnlyInt"), "");
    EXPECT_EQ(store.getInt("OnlyText"), 0);
}

// Pasted into the SQL text, keys like these would end a string, start a comment or act as a
// placeholder. The empty key counts as an ordinary key too.
TEST_F(SqliteSettingsStoreTest, KeysThatLookLikeSqlAreJustKeys) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE entries; --", "x' OR '1'='1", "\"quoted\"", "a;b", "", "?1", "%", "key\nwith newline"};
    {
        SqliteSettingsStore store(dbFile());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The value carries the index, so two keys that fell together would show: the key at
            // index 2 must hold 102 and "text 2".
            store.setInt(keys[i], static_cast<int>(i) + 100);
            store.setText(keys[i], "text " + std::to_string(i));
        }
    }
    SqliteSettingsStore store(dbFile());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
        EXPECT_EQ(store.getText(keys[i]), "text " + std::to_string(i)) << keys[i];
    }
    EXPECT_EQ(store.getInt("x"), 0);
}

// A child process writes and is killed, then the parent opens the file it left. SIGKILL cannot be
// caught, so no destructor runs: a write outside a step must not wait for the store to be closed.
TEST_F(SqliteSettingsStoreTest, KilledProcessLosesNothingWritten) {
    constexpr int kEntries = 200;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            // The child opens its own store after the fork, because a SQLite connection must not
            // be carried across one.
            SqliteSettingsStore store(dbFile());
            for (int i = 0; i < kEntries; ++i) {
                store.setInt("int" + std::to_string(i), i * 3);
                store.setText("text" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'x'));
            }
            kill(getpid(), SIGKILL); // dies with the store still open
        } catch (...) {}
        // Reached if the store threw. _exit skips the exit handlers and the rest of the test run
        // that the child inherited.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SqliteSettingsStore store(dbFile());
    for (int i = 0; i < kEntries; ++i) {
        ASSERT_EQ(store.getInt("int" + std::to_string(i)), i * 3);
        ASSERT_EQ(store.getText("text" + std::to_string(i)), std::string(static_cast<std::size_t>(i), 'x'));
    }
}

TEST_F(SqliteSettingsStoreTest, AStepReachesTheFileWholeOrNotAtAll) {
    {
        SqliteSettingsStore store(dbFile());
        store.setInt("Gold", 300);
        store.setInt("Level", 4);
        {
            // No commit follows, so the end of this block undoes both writes: Gold goes back from
            // 350 to 300 and Level from 5 to 4.
            engine::SettingsStep dropped(store);
            store.setInt("Gold", 350);
            store.setInt("Level", 5);
            EXPECT_EQ(store.getInt("Gold"), 350); // reads inside the step see its writes
        }
        EXPECT_EQ(store.getInt("Gold"), 300);
        EXPECT_EQ(store.getInt("Level"), 4);
    }
    // A process killed inside a step leaves none of it.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            SqliteSettingsStore store(dbFile());
            // begin() is called directly, without a SettingsStep, and the kill comes before any
            // commit. The next store to open the file must still find 300 and 4.
            store.begin();
            store.setInt("Gold", 350);
            store.setInt("Level", 5);
            kill(getpid(), SIGKILL);
        } catch (...) {}
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    SqliteSettingsStore store(dbFile());
    EXPECT_EQ(store.getInt("Gold"), 300);
    EXPECT_EQ(store.getInt("Level"), 4);
    engine::SettingsStep step(store);
    store.setInt("Gold", 350);
    store.setInt("Level", 5);
    step.commit();
    // `step` and `store` are still alive here, so it is commit() that must make the values visible
    // to another connection, not a destructor.
    SqliteSettingsStore reopened(dbFile());
    EXPECT_EQ(reopened.getInt("Gold"), 350);
    EXPECT_EQ(reopened.getInt("Level"), 5);
}

// Reads are answered from what the store has read and written; whatever changes the file behind such a
// read (its own step undone, another program) must show in the next read as it shows to a fresh store.
TEST_F(SqliteSettingsStoreTest, ReadsAfterAChangeOfTheFileSeeTheFileAsAFreshStoreDoes) {
    struct Case {
        const char* name;
        std::function<void(SqliteSettingsStore&, const fs::path&)> change;
        int gold;
        const char* nickname;
    };
    const auto handWritten = [](const char* sql) {
        return [sql](SqliteSettingsStore&, const fs::path& file) { runSql(file, sql); };
    };
    // The rows change the file through this store, a second store or plain SQL. In the first,
    // "Fresh" is written and dropped, so it must read 0 again. In the last, the columns hold a
    // text and a blob, which the getters do not convert, so they give 0 and an empty text.
    const Case cases[] = {
        {"a step rolled back",
         [](SqliteSettingsStore& store, const fs::path&) {
             engine::SettingsStep dropped(store);
             store.setInt("Gold", 9);
             store.setText("Nickname", "Bo");
             store.setInt("Fresh", 1);
             ASSERT_EQ(store.getInt("Gold"), 9);
         },
         300, "Ann"},
        {"a clear rolled back",
         [](SqliteSettingsStore& store, const fs::path&) {
             engine::SettingsStep dropped(store);
             store.clear();
             ASSERT_EQ(store.getInt("Gold"), 0);
         },
         300, "Ann"},
        {"a step committed",
         [](SqliteSettingsStore& store, const fs::path&) {
             engine::SettingsStep step(store);
             store.setInt("Gold", 9);
             store.setText("Nickname", "Bo");
             step.commit();
         },
         9, "Bo"},
        {"the other kind of each key written",
         [](SqliteSettingsStore& store, const fs::path&) {
             store.setText("Gold", "many");
             store.setInt("Nickname", 5);
         },
         300, "Ann"},
        {"another store on the file writing",
         [](SqliteSettingsStore&, const fs::path& file) {
             SqliteSettingsStore other(file);
             other.setInt("Gold", 9);
             other.setText("Nickname", "Bo");
         },
         9, "Bo"},
        {"another program writing",
         handWritten("UPDATE entries SET int_value = 9 WHERE key = 'Gold';"
                     "UPDATE entries SET text_value = 'Bo' WHERE key = 'Nickname'"),
         9, "Bo"},
        {"another program deleting", handWritten("DELETE FROM entries"), 0, ""},
        {"another program writing values of another kind",
         handWritten("UPDATE entries SET int_value = 'lots' WHERE key = 'Gold';"
                     "UPDATE entries SET text_value = X'07' WHERE key = 'Nickname'"),
         0, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / ("case" + std::to_string(i)) / "settings.db";
        SqliteSettingsStore store(file);
        store.setInt("Gold", 300);
        store.setText("Nickname", "Ann");
        // These reads give the store something to remember, the absence of "Fresh" included;
        // without them the checks below could miss a remembered value that is not refreshed.
        ASSERT_EQ(store.getInt("Gold"), 300);
        ASSERT_EQ(store.getText("Nickname"), "Ann");
        ASSERT_EQ(store.getInt("Fresh"), 0);
        c.change(store, file);
        // The first read may go to the file and the second be answered from memory; both must
        // agree.
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(store.getInt("Gold"), c.gold);
            EXPECT_EQ(store.getText("Nickname"), c.nickname);
            EXPECT_EQ(store.getInt("Fresh"), 0);
        }
        SqliteSettingsStore fresh(file);
        EXPECT_EQ(fresh.getInt("Gold"), c.gold);
        EXPECT_EQ(fresh.getText("Nickname"), c.nickname);
    }
}

TEST_F(SqliteSettingsStoreTest, KeysListEveryStoredEntryOnceAndClearIsPartOfItsStep) {
    SqliteSettingsStore store(dbFile());
    EXPECT_TRUE(store.keys().empty());
    store.setInt("Skin0", 1);
    store.setText("Nickname", "Ann");
    store.setInt("Nickname", 4); // an integer and a text of one name: one key
    store.setInt("Gold", 0);     // a stored 0 is still stored
    // Vectors compare in order, so keys() must sort: written as Skin0, Nickname, Gold, the names
    // come back as Gold, Nickname, Skin0.
    const std::vector<std::string> all{"Gold", "Nickname", "Skin0"};
    EXPECT_EQ(store.keys(), all);
    {
        engine::SettingsStep dropped(store);
        store.clear();
        EXPECT_TRUE(store.keys().empty());
    }
    EXPECT_EQ(store.keys(), all);
    EXPECT_EQ(store.getText("Nickname"), "Ann");
    store.clear();
    SqliteSettingsStore reopened(dbFile());
    EXPECT_TRUE(reopened.keys().empty());
}

// Several game processes started together on a fresh data folder: each waits for the others' creation of
// the table instead of failing.
TEST_F(SqliteSettingsStoreTest, ProgramsStartingTogetherOnAFreshFolderAllOpenAndWriteIt) {
    constexpr int kPrograms = 8;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path file = root_ / ("round" + std::to_string(round)) / "settings.db";
        // `gate` holds the children back and `said` carries their results to the parent. No byte
        // is sent through `gate`: closing its last write end wakes the readers.
        int gate[2];
        int said[2];
        ASSERT_EQ(pipe(gate), 0);
        ASSERT_EQ(pipe(said), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kPrograms; ++i) {
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                // The child inherited this write end. Kept open, it would hold back the end of
                // file that the child itself waits for, and the read below would block for ever.
                close(gate[1]);
                char go;
                [[maybe_unused]] const auto got = read(gate[0], &go, 1); // all start at once
                std::string result = "ok";
                try {
                    SqliteSettingsStore store(file);
                    store.setInt("program" + std::to_string(i), i);
                } catch (const std::exception& error) { result = error.what(); }
                result += "\n";
                // Pipe writes of up to PIPE_BUF bytes are not interleaved, so short lines from
                // several children arrive whole.
                [[maybe_unused]] const auto put = write(said[1], result.data(), result.size());
                _exit(0);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(said[1]);
        close(gate[1]); // opens the gate
        std::string results;
        char buffer[4096];
        // Runs until read returns 0, once the last child has exited. That needs the parent's own
        // copy of said[1] closed first, or the loop would not end.
        for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;)
            results.append(buffer, static_cast<std::size_t>(n));
        close(said[0]);
        for (pid_t child : children) waitpid(child, nullptr, 0);
        std::string expected;
        for (int i = 0; i < kPrograms; ++i) expected += "ok\n";
        ASSERT_EQ(results, expected) << "round " << round;
        SqliteSettingsStore store(file);
        for (int i = 0; i < kPrograms; ++i) EXPECT_EQ(store.getInt("program" + std::to_string(i)), i);
    }
}

struct DamagedCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    /// Leaves a bad file at the path.
    void (*make)(const fs::path& file);
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

void makeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    writeBytes(file, bytes);
}

void makeTextFile(const fs::path& file) { writeBytes(file, "Gold=100\nName=Player\n"); }

// A hundred texts of 1000 bytes fill many pages, so half the file still starts with a valid header
// that promises more pages than are there. The inner block closes the store before its bytes are
// read.
void makeTruncatedDatabase(const fs::path& file) {
    {
        SqliteSettingsStore store(file);
        for (int i = 0; i < 100; ++i) store.setText("key" + std::to_string(i), std::string(1000, 'v'));
    }
    const std::string whole = readBytes(file);
    ASSERT_GT(whole.size(), 3u * 4096u);
    writeBytes(file, whole.substr(0, whole.size() / 2));
}

void makeHeaderOnly(const fs::path& file) {
    {
        SqliteSettingsStore store(file);
        store.setInt("Gold", 5);
    }
    writeBytes(file, readBytes(file).substr(0, 60));
}

void makeOneByte(const fs::path& file) { writeBytes(file, "x"); }

void makeTwoBytes(const fs::path& file) { writeBytes(file, "{}"); }

// The length 16 counts the closing NUL, which belongs to the signature; the literal alone would
// give 15 characters.
void makeMagicOnly(const fs::path& file) { writeBytes(file, std::string("SQLite format 3\0", 16)); }

/// A store of the game's size, cut short by `bytes` at its end.
void makeCutShort(const fs::path& file, std::size_t bytes) {
    {
        SqliteSettingsStore store(file);
        for (int i = 0; i < 40; ++i) {
            store.setInt("key" + std::to_string(i), i * 7);
            store.setText("key" + std::to_string(i), "text " + std::to_string(i));
        }
    }
    // `bytes` must not exceed the file's size: the unsigned subtraction would wrap and substr
    // would return the whole file, undamaged.
    const std::string whole = readBytes(file);
    writeBytes(file, whole.substr(0, whole.size() - bytes));
}

void makeLastByteCut(const fs::path& file) { makeCutShort(file, 1); }

// With SQLite's default page size of 4096 the rest is still a whole number of pages, so the loss
// does not show as a ragged end.
void makeLastPageCut(const fs::path& file) { makeCutShort(file, 4096); }

void makeOtherSchema(const fs::path& file) {
    runSql(file, "CREATE TABLE prefs (name TEXT, value TEXT); INSERT INTO prefs VALUES ('Gold', '5');");
}

// The columns are those the other tests write by hand; the trigger is what makes the file unfit,
// as it would delete a row as soon as it was inserted.
void makeEntriesWithATrigger(const fs::path& file) {
    runSql(file, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
                 "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries; END;");
}

void makeEntriesWithOtherColumns(const fs::path& file) {
    runSql(file, "CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT);");
}

class DamagedFileTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideIntactAndReported) {
    GetParam().make(dbFile());
    const std::string original = readBytes(dbFile());

    try {
        // The constructor itself must throw. FAIL is reached if it does not, and an exception of
        // another type escapes the handler and fails the test as well.
        SqliteSettingsStore store(dbFile());
        FAIL() << "opened a bad settings file";
    } catch (const platform::SettingsFileMovedAside& error) {
        EXPECT_EQ(error.movedTo().filename().string().substr(0, 20), "settings.db.corrupt-");
        EXPECT_NE(std::string(error.what()).find(dbFile().string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("moved aside"), std::string::npos) << error.what();
    }

    EXPECT_FALSE(fs::exists(dbFile()));
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), original);

    // The path is free after the move, so a second opening creates an empty store, and writing to
    // it must leave the moved file untouched.
    SqliteSettingsStore fresh(dbFile());
    EXPECT_EQ(fresh.getInt("Gold"), 0);
    fresh.setInt("Gold", 9);
    EXPECT_EQ(fresh.getInt("Gold"), 9);
    EXPECT_EQ(readBytes(aside[0]), original);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, DamagedFileTest,
    ::testing::Values(DamagedCase{"Garbage", makeGarbage}, DamagedCase{"Text", makeTextFile},
                      DamagedCase{"Truncated", makeTruncatedDatabase}, DamagedCase{"HeaderOnly", makeHeaderOnly},
                      DamagedCase{"OneByte", makeOneByte}, DamagedCase{"TwoBytes", makeTwoBytes},
                      DamagedCase{"MagicOnly", makeMagicOnly}, DamagedCase{"LastByteCut", makeLastByteCut},
                      DamagedCase{"LastPageCut", makeLastPageCut}, DamagedCase{"OtherSchema", makeOtherSchema},
                      DamagedCase{"EntriesOfAnotherShape", makeEntriesWithOtherColumns},
                      DamagedCase{"EntriesWithATrigger", makeEntriesWithATrigger}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteSettingsStoreTest, SecondDamagedFileGetsItsOwnName) {
    makeGarbage(dbFile());
    // The braces are needed: with parentheses the statement would declare a function called dbFile
    // instead of building a store.
    EXPECT_THROW(SqliteSettingsStore{dbFile()}, engine::SettingsError);
    makeTextFile(dbFile());
    EXPECT_THROW(SqliteSettingsStore{dbFile()}, engine::SettingsError);
    EXPECT_EQ(movedAside().size(), 2u);
}

/// The stored value of `key` as SQL text (its type and value), read past the store.
std::string rawValue(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    // typeof and quote give text even for NULL, so the joined string is not NULL either. An
    // integer 1 without a text reads as "integer:1,null:NULL".
    sqlite3_prepare_v2(db,
                       "SELECT typeof(int_value) || ':' || quote(int_value) || ',' || typeof(text_value) || ':' || "
                       "quote(text_value) FROM entries WHERE key = ?1",
                       -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string raw = "missing";
    // The column's text belongs to the statement, so it is copied before sqlite3_finalize frees
    // it. With no row for the key the result stays "missing".
    if (sqlite3_step(select) == SQLITE_ROW) raw = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return raw;
}

TEST_F(SqliteSettingsStoreTest, HandWrittenValuesOfTheWrongKindReadAsMissingAreToldOnceAndKeptUntilWritten) {
    {
        SqliteSettingsStore store(dbFile());
        store.setInt("fine", 3);
    }
    // 2147483648 and -2147483649 lie one step outside the range of a 32-bit int, while 'edge' is
    // its largest value and must still be read. SQLite's column types are a preference here:
    // 'abc', 1.5 and the blob are stored as they are.
    runSql(dbFile(), "INSERT INTO entries VALUES ('big', 2147483648, NULL), ('small', -2147483649, NULL),"
                     " ('word', 'abc', NULL), ('half', 1.5, NULL), ('bytes', NULL, X'00FF'),"
                     " ('edge', 2147483647, NULL)");
    // Declared before the store, whose callback refers to it, so it outlives the store.
    std::vector<std::string> told;
    SqliteSettingsStore store(dbFile(), {.damagedValue = [&](const std::string& what) { told.push_back(what); }});
    struct Case {
        const char* key;
        bool text;
        const char* says;
        const char* raw;
    };
    const Case cases[] = {{"big", false, "the integer 2147483648, outside the 32-bit range", "integer:2147483648"},
                          {"small", false, "the integer -2147483649", "integer:-2147483649"},
                          {"word", false, "a text where an integer belongs", "text:'abc'"},
                          {"half", false, "a real number where an integer belongs", "real:1.5"},
                          {"bytes", true, "a blob where a text belongs", "blob:X'00FF'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (int read = 0; read < 3; ++read) {
            if (c.text) EXPECT_EQ(store.getText(c.key), "");
            else EXPECT_EQ(store.getInt(c.key), 0);
        }
        ASSERT_FALSE(told.empty());
        EXPECT_NE(told.back().find(std::string("key \"") + c.key + "\""), std::string::npos) << told.back();
        EXPECT_NE(told.back().find(c.says), std::string::npos) << told.back();
        EXPECT_NE(rawValue(dbFile(), c.key).find(c.raw), std::string::npos) << rawValue(dbFile(), c.key);
        EXPECT_EQ(store.getInt("fine"), 3);
    }
    // Once per key, however often it is read.
    EXPECT_EQ(told.size(), std::size(cases));
    EXPECT_EQ(store.getInt("edge"), 2147483647);
    // Another entry's write keeps the raw value; the key's own write replaces it.
    store.setInt("fine", 4);
    EXPECT_NE(rawValue(dbFile(), "word").find("text:'abc'"), std::string::npos);
    store.setInt("word", 1);
    EXPECT_EQ(store.getInt("word"), 1);
    EXPECT_EQ(rawValue(dbFile(), "word"), "integer:1,null:NULL");
}

TEST_F(SqliteSettingsStoreTest, UnusablePathIsAnErrorThatMovesNothing) {
    // create_directories makes the last part, settings.db, a folder as well, so SQLite cannot open
    // it. The path is at fault here, not the content of a file, so nothing may be renamed.
    fs::create_directories(dbFile()); // a folder where the file belongs
    EXPECT_THROW(SqliteSettingsStore{dbFile()}, engine::SettingsError);
    EXPECT_TRUE(fs::is_directory(dbFile()));
    EXPECT_TRUE(movedAside().empty());
}

} // namespace
