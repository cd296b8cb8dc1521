/*
 * Saves and loads the player's settings in a temporary folder of its own for each test, covering
 * defaults, unusable files, clamping and failed saves. Loading reports a problem through an
 * optional string and still returns usable settings, while saving throws.
 */
#include "platform/sdl/ClientSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

using platform::ClientSettings;

namespace {

class ClientSettingsTest : public ::testing::Test {
protected:
    ClientSettingsTest() {
        // The random number keeps test processes running at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("dash-client-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    ~ClientSettingsTest() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // a load follows.
    void write(const std::string& text) { std::ofstream(dir / ClientSettings::kFileName) << text; }

    std::filesystem::path dir;
};

TEST_F(ClientSettingsTest, MissingFileGivesDefaultsAndSavedSettingsComeBack) {
    std::string problem;
    ClientSettings s = ClientSettings::load(dir, &problem);
    EXPECT_FLOAT_EQ(s.volume, 0.8f);
    EXPECT_FALSE(s.muted);
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(s.language, "") << "the system's language until the player chooses one";
    s.volume = 0.3f;
    s.muted = true;
    s.musicVolume = 0.9f;
    s.language = "vi";
    s.save(dir);
    const ClientSettings back = ClientSettings::load(dir);
    EXPECT_FLOAT_EQ(back.volume, 0.3f);
    EXPECT_TRUE(back.muted);
    EXPECT_FLOAT_EQ(back.musicVolume, 0.9f) << "the music keeps its own volume";
    EXPECT_FALSE(back.musicMuted) << "and its own mute";
    EXPECT_EQ(back.language, "vi");
    // The name used while saving; a finished save must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "client.json.new"));
}

TEST_F(ClientSettingsTest, BadFilesGiveDefaultsWithTheReasonAndOutOfRangeVolumeIsClamped) {
    // Text that is no JSON, a top level that is no object, a wrong type for each setting, and an
    // unknown language.
    for (const char* bad :
         {"not json", "[1, 2]", R"({"volume": "loud"})", R"({"muted": 3})", R"({"musicVolume": "loud"})",
          R"({"musicMuted": "yes"})", R"({"language": 7})", R"({"language": "klingon"})"}) {
        write(bad);
        std::string problem;
        const ClientSettings s = ClientSettings::load(dir, &problem);
        EXPECT_FLOAT_EQ(s.volume, 0.8f) << bad;
        EXPECT_EQ(s.language, "") << bad;
        EXPECT_NE(problem.find("client.json"), std::string::npos) << bad << ": " << problem;
    }
    // Numbers out of range are no error: 4 becomes 1 and -1 becomes 0.
    write(R"({"volume": 4, "musicVolume": -1})");
    EXPECT_FLOAT_EQ(ClientSettings::load(dir).volume, 1.0f);
    EXPECT_FLOAT_EQ(ClientSettings::load(dir).musicVolume, 0.0f);
}

TEST_F(ClientSettingsTest, SavingIntoAMissingFolderSaysWhichFile) {
    ClientSettings s;
    try {
        s.save(dir / "missing");
        FAIL() << "saved into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("client.json"), std::string::npos) << error.what();
    }
}

TEST_F(ClientSettingsTest, SavingNeverWritesThroughALinkInTheDataFolder) {
    const std::filesystem::path target = dir / "elsewhere";
    std::ofstream(target) << "precious";
    // The link waits under the name that saving uses for its new file; opening it plainly would
    // follow the link and overwrite the target.
    std::filesystem::create_symlink(target, dir / "client.json.new");
    ClientSettings s;
    s.volume = 0.5f;
    s.save(dir);
    EXPECT_FLOAT_EQ(ClientSettings::load(dir).volume, 0.5f);
    std::ifstream in(target);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "precious");
    EXPECT_FALSE(std::filesystem::exists(dir / "client.json.new"));
}

} // namespace
