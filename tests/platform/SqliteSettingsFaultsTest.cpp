// Stored settings under faults of the file and its disk: what can be read opens, what cannot be written
// says so at opening and at each write, and nothing written before is lost or taken for something else.
#include "platform/sqlite/SqliteSettingsStore.h"

#include "tests/support/StorageFaults.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;
using platform::SettingsFileMovedAside;
using platform::SqliteSettingsStore;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A missing file reads as empty text here, so the before and after comparisons also notice a
// settings file that has vanished.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// The text a child hands back, or a skip of the test when it could not make the fault.
#define SKIP_IF_CHILD_SKIPPED(result)                                                                                  \
    if ((result).starts_with("skip: ")) GTEST_SKIP() << (result)

// The settings live in a subfolder, so a test can take write permission away from that folder
// while the root around it stays usable.
class SettingsFaults : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "settings-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Reachable by the unprivileged user of some tests.
        fs::permissions(root_, fs::perms::all);
        // mkdtemp gives access to the owner only, and new folders are narrowed by the process's
        // umask, so the permissions of both levels are set explicitly.
        folder_ = root_ / "data";
        fs::create_directories(folder_);
        fs::permissions(folder_, fs::perms::all);
    }
    void TearDown() override {
        std::error_code ignored;
        // Deleting entries needs write permission on their folder, which a test may have removed.
        // Errors are ignored here so that a failed cleanup does not fail the test.
        fs::permissions(folder_, fs::perms::all, ignored);
        fs::remove_all(root_, ignored);
    }

    fs::path file() const { return folder_ / "settings.db"; }

    /// A store of a few entries, closed again.
    void writeSome() {
        SqliteSettingsStore store(file());
        store.setInt("Gold", 1250);
        store.setText("Name", "Player");
    }

    // Finds files that a store has renamed out of the way as damaged. The tests expect none, since
    // a fault of permissions, space or locking says nothing about the content.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().starts_with("settings.db.corrupt-")) found.push_back(entry.path());
        return found;
    }

    fs::path root_;
    fs::path folder_;
};

/// What a store opened on `file` says and reads, and what writing to it says, as one text.
std::string openReadAndWrite(const fs::path& file) {
    // Opening stands outside the try block, so a failure to open leaves this function as an
    // exception. The caller then gets a text that starts with "exception: ", as the test of the
    // unwritable folder expects.
    SqliteSettingsStore store(file);
    std::string said = "problem: " + store.writeProblem() + "\n";
    said += "Gold: " + std::to_string(store.getInt("Gold")) + ", Name: " + store.getText("Name") + "\n";
    try {
        store.setInt("Gold", 9);
        said += "written\n";
    } catch (const engine::SettingsError& e) { said += std::string("write: ") + e.what() + "\n"; }
    // Read again from the same store: a refused write must not leave the new value 9 visible in
    // memory while the file still has 1250.
    said += "Gold after: " + std::to_string(store.getInt("Gold"));
    return said;
}

TEST_F(SettingsFaults, AReadOnlyFileOpensForReadingAndEachWriteSaysItWasNotSaved) {
    writeSome();
    const std::string before = readBytes(file());
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The superuser is not bound by permission bits, so the store is opened as an unprivileged
    // user; otherwise the write would succeed whenever the tests run as root.
    const std::string said = storage_faults::asUnprivileged([&] { return openReadAndWrite(file()); });
    // This has to stand in the test body, since GTEST_SKIP returns from the function it is used
    // in.
    SKIP_IF_CHILD_SKIPPED(said);
    EXPECT_THAT(said, HasSubstr("problem: the file is read-only"));
    EXPECT_THAT(said, HasSubstr("Gold: 1250, Name: Player"));
    EXPECT_THAT(said, HasSubstr("write: settings file \"" + file().string() + "\": key \"Gold\" was not saved"));
    EXPECT_THAT(said, HasSubstr("Gold after: 1250"));
    // Byte equality is stricter than reading the values back: the failed write may not have
    // changed even a header field.
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SettingsFaults, AFolderThatCannotBeWrittenIsNamedInTheError) {
    struct Case {
        const char* name;
        bool withFile;
    };
    for (const Case& c : {Case{"no settings file yet", false}, Case{"a settings file in it", true}}) {
        SCOPED_TRACE(c.name);
        // The previous round left the folder without write permission, and emptying it needs that
        // back.
        fs::permissions(folder_, fs::perms::all);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        if (c.withFile) writeSome();
        // The folder can still be listed and entered, but nothing can be created in it. SQLite
        // puts its journal beside the database, so even an existing writable file cannot be
        // changed there. The store reports this when it is opened, unlike the read-only file,
        // which opens for reading.
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

        const std::string said = storage_faults::asUnprivileged([&] { return openReadAndWrite(file()); });
        SKIP_IF_CHILD_SKIPPED(said);
        EXPECT_THAT(said, StartsWith("exception: settings file \"" + file().string() + "\""));
        EXPECT_THAT(said, HasSubstr("the folder \"" + folder_.string() + "\" cannot be written (Permission denied)"));
        // The failed opening neither creates a settings file nor removes the one that was there.
        EXPECT_EQ(fs::exists(file()), c.withFile);
        EXPECT_TRUE(movedAside().empty());
    }
}

TEST_F(SettingsFaults, AFullDiskOpensForReadingAndWritesSayTheDiskIsFullUntilThereIsRoom) {
    const fs::path disk = root_ / "small-disk";
    const fs::path onDisk = disk / "settings.db";
    // The steps are: save two values with room to spare, fill the disk, reopen and fail to write,
    // free the space, write again, then reopen to see what lasted. All of it runs inside the
    // helper and only the text comes back, so the checks follow afterwards.
    const std::string said = storage_faults::onSmallDisk(disk, 1024 * 1024, [&] {
        {
            // The inner block closes this store before the disk is filled, so both values are
            // already in the file.
            SqliteSettingsStore store(onDisk);
            store.setInt("Gold", 1250);
            store.setText("Name", "Player");
        }
        storage_faults::fillDisk(disk);
        std::string result;
        {
            // Opened while the disk is full, this store must still read; it stays open across the
            // failed write and the later successful one.
            SqliteSettingsStore store(onDisk);
            result = "problem: " + store.writeProblem() + "\n";
            result += "Gold: " + std::to_string(store.getInt("Gold")) + ", Name: " + store.getText("Name") + "\n";
            try {
                store.setText("Name", "Lost");
                result += "written while full\n";
            } catch (const engine::SettingsError& e) { result += std::string("write: ") + e.what() + "\n"; }
            fs::remove(disk / "filler");
            store.setInt("Gold", 7); // room again: the open store writes
        }
        // Opened after the previous store has closed, so it shows what is in the file and not what
        // an open store remembers.
        SqliteSettingsStore reopened(onDisk);
        result += "reopened: " + reopened.writeProblem() + "Gold: " + std::to_string(reopened.getInt("Gold")) +
                  ", Name: " + reopened.getText("Name");
        return result;
    });
    SKIP_IF_CHILD_SKIPPED(said);
    EXPECT_THAT(said, HasSubstr("problem: the disk is full"));
    EXPECT_THAT(said, HasSubstr("Gold: 1250, Name: Player"));
    EXPECT_THAT(said, HasSubstr("write: settings file \"" + onDisk.string() +
                                "\": key \"Name\" was not saved: the disk is full"));
    // The two labels touch only if writeProblem() is empty, so this also checks that the problem
    // is gone. The name is still "Player": the refused "Lost" was not kept back and written later.
    EXPECT_THAT(said, HasSubstr("reopened: Gold: 7, Name: Player"));
}

/// Holds the settings file locked from another connection, as another program would, until released.
class LockHolder {
public:
    // In exclusive locking mode SQLite does not give up its locks when a transaction ends. BEGIN
    // EXCLUSIVE takes the lock and COMMIT ends the transaction, so the file stays locked with no
    // change pending. The checks are EXPECT because ASSERT returns from the function, which a
    // constructor does not allow.
    explicit LockHolder(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // Kept until the connection closes, readers included.
        EXPECT_EQ(
            sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    ~LockHolder() { release(); }
    // May be called more than once: the pointer is cleared, so the destructor has nothing left to
    // close after an early release.
    void release() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(SettingsFaults, ALockHeldForAMomentIsWaitedFor) {
    writeSome();
    auto holder = std::make_unique<LockHolder>(file());
    // Lets go after 300 ms while the main thread is opening the store. The default wait must
    // therefore be longer than that. The main thread does not touch the holder until the join.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->release();
    });
    // An optional lets the store be opened inside the check and used after it.
    std::optional<SqliteSettingsStore> store;
    // A failure here must not end the test, because destroying a thread that has not been joined
    // terminates the program. The assertion on the store therefore comes only after the join.
    EXPECT_NO_THROW(store.emplace(file()));
    releaser.join();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->writeProblem(), "");
    EXPECT_EQ(store->getInt("Gold"), 1250);
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SettingsFaults, ALockThatOutlastsTheWaitIsItsOwnErrorAndMovesNothing) {
    writeSome();
    const std::string before = readBytes(file());
    {
        // The file's bytes are read before this block and after it, not inside: on POSIX systems,
        // closing any descriptor of a file drops the locks the process holds on it, which could
        // free the lock being tested.
        LockHolder holder(file());
        try {
            // A wait of 50 ms is sure to run out, since the holder keeps the lock until the block
            // ends. The same number has to appear in the message below.
            SqliteSettingsStore store(file(), {.lockWait = std::chrono::milliseconds(50)});
            ADD_FAILURE() << "opened a locked file";
        } catch (const SettingsFileMovedAside& e) {
            ADD_FAILURE() << "moved aside: " << e.what();
        } catch (const engine::SettingsError& e) {
            EXPECT_THAT(e.what(), HasSubstr("settings file \"" + file().string() + "\""));
            EXPECT_THAT(e.what(), HasSubstr("another program holds the file locked, still after waiting 50 ms"));
        }
    }
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(readBytes(file()), before);
    // With the lock gone the same file opens and still has its value, so the error was a passing
    // one.
    EXPECT_EQ(SqliteSettingsStore(file()).getInt("Gold"), 1250);
}

TEST_F(SettingsFaults, AnEmptyFileIsAFreshStore) {
    // SQLite treats a file of zero bytes as an empty database, so this is no damage: a missing key
    // reads as 0 and the first write fills the file in place.
    writeBytes(file(), "");
    {
        SqliteSettingsStore store(file());
        EXPECT_EQ(store.getInt("Gold"), 0);
        store.setInt("Gold", 3);
    }
    EXPECT_EQ(SqliteSettingsStore(file()).getInt("Gold"), 3);
    EXPECT_TRUE(movedAside().empty());
}

} // namespace
