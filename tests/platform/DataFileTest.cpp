// Files the game writes into its data folder: a link in their place is never written through, and numbered
// screenshots never replace one that is there.
#include "platform/files/DataFile.h"
#include "platform/files/ScreenshotSeries.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;
using platform::DataFile;
using platform::ScreenshotSeries;

namespace {

// A file that cannot be opened gives the same empty string as an empty file, so a comparison with
// non-empty text also proves that the file exists.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that is closed at the end of the statement, so the bytes are in the
// file before the next line runs. An existing file is truncated first.
void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string;
        // afterwards pattern holds the name of the folder it made.
        std::string pattern = (fs::path(::testing::TempDir()) / "data-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // remove_all deletes a symbolic link itself and does not follow it.
    void TearDown() override { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

TEST_F(DataFileTest, CreateNewRefusesEveryTakenNameAndLeavesALinksTargetAlone) {
    writeBytes(dir() / "target", "kept");
    writeBytes(dir() / "plain", "old");
    fs::create_symlink(dir() / "target", dir() / "link");
    // exists() follows links and would call this name free, while an ordinary open for writing
    // would create the file it points to. The check on "nowhere" below covers that second case.
    fs::create_symlink(dir() / "nowhere", dir() / "dangling");
    fs::create_directory(dir() / "folder");
    for (const char* name : {"plain", "link", "dangling", "folder"}) {
        try {
            DataFile::createNew(dir() / name);
            ADD_FAILURE() << name << " was opened";
        } catch (const std::system_error& error) {
            // Comparing with std::errc goes through the error category's mapping, so a raw EEXIST
            // from the system matches as well.
            EXPECT_EQ(error.code(), std::errc::file_exists) << name;
            EXPECT_THAT(error.what(), ::testing::HasSubstr((dir() / name).string())) << name;
        }
    }
    EXPECT_EQ(readBytes(dir() / "target"), "kept");
    EXPECT_EQ(readBytes(dir() / "plain"), "old");
    EXPECT_FALSE(fs::exists(dir() / "nowhere"));

    // A free name has to work too, otherwise a createNew that always threw would pass the loop
    // above.
    DataFile fresh = DataFile::createNew(dir() / "fresh");
    fresh.write("new");
    fresh.close();
    EXPECT_EQ(readBytes(dir() / "fresh"), "new");
}

TEST_F(DataFileTest, ReplaceScratchPutsAFileWhereALinkWasAndKeepsItsTarget) {
    writeBytes(dir() / "target", "kept");
    fs::create_symlink(dir() / "target", dir() / "scratch");
    DataFile file = DataFile::replaceScratch(dir() / "scratch");
    file.write("mine");
    file.close();
    // is_symlink looks at the name itself, whereas the reads below would follow a link if one were
    // still there.
    EXPECT_FALSE(fs::is_symlink(dir() / "scratch"));
    EXPECT_EQ(readBytes(dir() / "scratch"), "mine");
    EXPECT_EQ(readBytes(dir() / "target"), "kept");

    DataFile again = DataFile::replaceScratch(dir() / "scratch"); // a stale scratch file of ours is replaced
    again.write("2");
    again.close();
    EXPECT_EQ(readBytes(dir() / "scratch"), "2");

    // A folder is the one thing here that is not replaced: the call throws and the folder stays.
    fs::create_directory(dir() / "folder");
    EXPECT_THROW(DataFile::replaceScratch(dir() / "folder"), std::system_error);
    EXPECT_TRUE(fs::is_directory(dir() / "folder"));
}

TEST_F(DataFileTest, ScreenshotsAreNumberedAfterTheOnesPresentAcrossLaunches) {
    // Numbering goes on from the highest number and leaves gaps alone: with 2 and 7 present, 3 to
    // 6 stay unused.
    writeBytes(dir() / "screenshot-2.png", "earlier");
    writeBytes(dir() / "screenshot-7.png", "earlier");
    // None of these may count. If the .txt file did, the next number would be 41, and the "shot-"
    // name would make it 91.
    for (const char* other : {"screenshot-40.txt", "screenshot-x.png", "screenshot-.png", "shot-90.png"})
        writeBytes(dir() / other, "");
    fs::create_symlink(dir() / "target", dir() / "screenshot-8.png"); // a planted link counts as taken

    // With 7 the highest file and 8 taken by the link, the first name is 9. A second series over
    // the same folder gets 11, which shows that next() leaves 9 and 10 behind as files and does
    // not only count in memory.
    const ScreenshotSeries launch(dir());
    EXPECT_EQ(launch.next().path(), dir() / "screenshot-9.png");
    EXPECT_EQ(launch.next().path(), dir() / "screenshot-10.png");
    // The next launch, or another game on the same folder, goes on after them.
    EXPECT_EQ(ScreenshotSeries(dir()).next().path(), dir() / "screenshot-11.png");
    EXPECT_EQ(readBytes(dir() / "screenshot-7.png"), "earlier");
    EXPECT_FALSE(fs::exists(dir() / "target"));
}

TEST(ScreenshotSeriesNames, OnlyScreenshotNamesWithAWholeNumberCount) {
    // Leading zeros are accepted, so 0042 is 42. The twenty-digit number is beyond the range of
    // long long (about 9.2e18) and must give no number instead of a wrapped one. An empty pair of
    // braces means the same as nullopt.
    const std::vector<std::pair<std::string, std::optional<long long>>> cases = {
        {"screenshot-1.png", 1},
        {"screenshot-0042.png", 42},
        {"screenshot--3.png", std::nullopt},
        {"screenshot-.png", {}},
        {"screenshot-1x.png", {}},
        {"screenshot-1.png.bak", {}},
        {"Screenshot-1.png", {}},
        {"screenshot-99999999999999999999.png", {}},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(ScreenshotSeries::numberOf(name), number) << name;
}

} // namespace
