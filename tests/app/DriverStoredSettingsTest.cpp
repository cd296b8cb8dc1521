// Stored settings under faults, as the driver reports them: the game starts whenever its settings can be
// read, `start` warns when they cannot be written and names the cause, and each failed write says so.

#include "DriverFixture.h"

#include "tests/support/StorageFaults.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <sstream>
#include <thread>

namespace app_tests {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

/// The answers of a fresh driver in this process to `lines`, one a line.
std::string answersOf(const std::vector<std::string>& lines) {
    // The driver lives for this one call, and its game goes with it on return. Calling twice with
    // the same data folder therefore acts like closing the game and starting it again.
    app::SessionOptions defaults;
    defaults.contentDir = fixtureContent();
    app::Driver driver(defaults);
    std::string answers;
    for (const std::string& line : lines) {
        // The answers stay text because the storage_faults helpers pass on a string, which may
        // hold a reason beginning with "skip: " instead.
        answers += driver.handle(line) + "\n";
        if (driver.session()) driver.session()->world().log().setEcho(false);
    }
    return answers;
}

std::vector<json> parsedLines(const std::string& text) {
    std::vector<json> parsed;
    std::istringstream lines(text);
    // With exceptions off, a line that is not JSON becomes a discarded value, and the test can go
    // on to print the raw text.
    for (std::string line; std::getline(lines, line);) parsed.push_back(json::parse(line, nullptr, false));
    return parsed;
}

class DriverStoredSettings : public DriverFixture {
protected:
    // The folder is opened to all users because one test runs the game unprivileged. There the
    // mode of the file, not of the folder, should be what stops the write.
    DriverStoredSettings() { std::filesystem::permissions(data_.path(), std::filesystem::perms::all); }

    std::filesystem::path file() const { return data_.path() / "settings.db"; }
    std::string start() const { return startRequest().dump(); }
    /// Writes Gold = 300 through a game of its own, which then goes.
    void storeGold() {
        // A refused request shows as "ok":false, so the word must not occur in either answer.
        EXPECT_THAT(answersOf({start(), R"({"cmd":"store_set","key":"Gold","int":300})"}), Not(HasSubstr("false")));
    }
};

TEST_F(DriverStoredSettings, AReadOnlyFileStartsWithAWarningAndEveryWriteSaysItFailed) {
    storeGold();
    // No one may write now. Reading is left open to others as well, since the unprivileged user
    // need not be the owner.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    // Root is not held back by permission bits, so the game has to run as someone else for the
    // file to be read-only at all.
    const std::string said = storage_faults::asUnprivileged([&] {
        return answersOf({start(), R"({"cmd":"store_get","key":"Gold","type":"int"})",
                          R"({"cmd":"store_set","key":"Gold","int":5})",
                          R"({"cmd":"store_get","key":"Gold","type":"int"})"});
    });
    if (said.starts_with("skip: ")) GTEST_SKIP() << said;
    const std::vector<json> answers = parsedLines(said);
    // Stops the test here if answers are missing, because the lines below index into them.
    ASSERT_EQ(answers.size(), 4u) << said;
    EXPECT_EQ(answers[0]["ok"], true) << said;
    EXPECT_THAT(answers[0]["warnings"], Contains(HasSubstr("Stored settings will not be saved: settings file \"" +
                                                           file().string() + "\": the file is read-only")));
    EXPECT_EQ(answers[1]["value"], 300);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_THAT(answers[2]["error"].get<std::string>(), HasSubstr("key \"Gold\" was not saved"));
    // Still 300: a failed write must not be served back as if it had been stored.
    EXPECT_EQ(answers[3]["value"], 300);
}

TEST_F(DriverStoredSettings, ALockHeldBrieflyAtStartIsWaitedForAndNothingStartsAfresh) {
    storeGold();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, and in exclusive locking mode SQLite keeps it after
    // COMMIT until the connection is closed. The file therefore stays locked with no transaction
    // open.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // A few seconds: longer than a quick retry would wait, well within the store's wait.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        // Closing is what frees the lock. It happens on another thread because the start below
        // blocks this one while it waits.
        sqlite3_close(holder);
    });
    const json answer = ok(startRequest());
    releaser.join();
    EXPECT_FALSE(answer.contains("warnings")) << answer.dump();
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "Gold"}, {"type", "int"}})["value"], 300);
    // A damaged file is set aside under a name with "corrupt" in it, so a locked file mistaken for
    // a damaged one would show up here.
    for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("corrupt")));
}

TEST_F(DriverStoredSettings, AFullDiskStartsWithAWarningNamingItAndKeepsWhatWasStored) {
    const std::filesystem::path disk = data_.path() / "disk";
    const std::string said = storage_faults::onSmallDisk(disk, 1024 * 1024, [&] {
        // The data folder is the small disk, so start(), which names the fixture's own folder,
        // does not fit.
        const std::string startOnDisk = json{{"cmd", "start"}, {"data_dir", disk.string()}}.dump();
        const std::string before = answersOf({startOnDisk, R"({"cmd":"store_set","key":"Gold","int":300})"});
        // This text has two lines, so the check for three answers below fails and prints them.
        if (before.find("false") != std::string::npos) return "exception: " + before;
        // The disk is filled after 300 is stored, so there is something to keep, and before the
        // second game, so that its start already meets the full disk.
        storage_faults::fillDisk(disk);
        return answersOf({startOnDisk, R"({"cmd":"store_set","key":"Gold","int":5})",
                          R"({"cmd":"store_get","key":"Gold","type":"int"})"});
    });
    if (said.starts_with("skip: ")) GTEST_SKIP() << said;
    const std::vector<json> answers = parsedLines(said);
    ASSERT_EQ(answers.size(), 3u) << said;
    EXPECT_EQ(answers[0]["ok"], true) << said;
    EXPECT_THAT(answers[0]["warnings"], Contains(HasSubstr("Stored settings will not be saved")));
    EXPECT_THAT(answers[0]["warnings"], Contains(HasSubstr("the disk is full")));
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_THAT(answers[1]["error"].get<std::string>(), HasSubstr("was not saved: the disk is full"));
    EXPECT_EQ(answers[2]["value"], 300);
}

} // namespace
} // namespace app_tests
