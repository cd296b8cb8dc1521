#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;

namespace {

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    /// In a folder that does not exist yet: the store makes it.
    fs::path dbFile() const { return root_ / "data" / "dir" / "settings.db"; }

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

TEST_F(SqliteSettingsStoreTest, KeysThatLookLikeSqlAreJustKeys) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE entries; --", "x' OR '1'='1", "\"quoted\"", "a;b", "", "?1", "%", "key\nwith newline"};
    {
        SqliteSettingsStore store(dbFile());
        for (std::size_t i = 0; i < keys.size(); ++i) {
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

TEST_F(SqliteSettingsStoreTest, KilledProcessLosesNothingWritten) {
    constexpr int kEntries = 200;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            SqliteSettingsStore store(dbFile());
            for (int i = 0; i < kEntries; ++i) {
                store.setInt("int" + std::to_string(i), i * 3);
                store.setText("text" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'x'));
            }
            kill(getpid(), SIGKILL); // dies with the store still open
        } catch (...) {}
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

struct DamagedCase {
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
    const std::string whole = readBytes(file);
    writeBytes(file, whole.substr(0, whole.size() - bytes));
}

void makeLastByteCut(const fs::path& file) { makeCutShort(file, 1); }

void makeLastPageCut(const fs::path& file) { makeCutShort(file, 4096); }

void makeOtherSchema(const fs::path& file) {
    runSql(file, "CREATE TABLE prefs (name TEXT, value TEXT); INSERT INTO prefs VALUES ('Gold', '5');");
}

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
    EXPECT_THROW(SqliteSettingsStore{dbFile()}, engine::SettingsError);
    makeTextFile(dbFile());
    EXPECT_THROW(SqliteSettingsStore{dbFile()}, engine::SettingsError);
    EXPECT_EQ(movedAside().size(), 2u);
}

TEST_F(SqliteSettingsStoreTest, HandWrittenValuesOfTheWrongKindAreErrorsNamingTheKey) {
    {
        SqliteSettingsStore store(dbFile());
        store.setInt("fine", 3);
    }
    runSql(dbFile(), "INSERT INTO entries VALUES ('big', 2147483648, NULL), ('small', -2147483649, NULL),"
                     " ('word', 'abc', NULL), ('half', 1.5, NULL), ('bytes', NULL, X'00FF'),"
                     " ('edge', 2147483647, NULL)");
    SqliteSettingsStore store(dbFile());
    struct Case {
        const char* key;
        bool text;
        const char* says;
    };
    for (const Case& c :
         {Case{"big", false, "2147483648"}, Case{"small", false, "-2147483649"}, Case{"word", false, "a text"},
          Case{"half", false, "a real number"}, Case{"bytes", true, "a blob"}}) {
        try {
            if (c.text) {
                store.getText(c.key);
            } else {
                store.getInt(c.key);
            }
            ADD_FAILURE() << c.key << " read without error";
        } catch (const engine::SettingsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string("\"") + c.key + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        // The failed read leaves the store usable.
        EXPECT_EQ(store.getInt("fine"), 3);
    }
    EXPECT_EQ(store.getInt("edge"), 2147483647);
    store.setInt("big", 1);
    EXPECT_EQ(store.getInt("big"), 1);
}

TEST_F(SqliteSettingsStoreTest, UnusablePathIsAnErrorThatMovesNothing) {
    fs::create_directories(dbFile()); // a folder where the file belongs
    EXPECT_THROW(SqliteSettingsStore{dbFile()}, engine::SettingsError);
    EXPECT_TRUE(fs::is_directory(dbFile()));
    EXPECT_TRUE(movedAside().empty());
}

} // namespace
