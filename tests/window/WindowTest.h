#pragma once

// The fixture of the window tests: runs `dash-arena play` under an Xvfb server of its own with a script,
// and reads the screenshots it writes. Skipped where no Xvfb can start.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs the window with this script on the content folder; the answers, one JSON value a line.
    /// `arguments` are more of play's own (a window size, --record FILE).
    std::vector<nlohmann::json> play(const std::filesystem::path& content, const std::vector<std::string>& script,
                                     const std::string& arguments = "");

    /// True when the game's content lists the scene in its build list.
    static bool contentHas(const char* scene);

    /// Checks that the picture is the window's size and shows something: many colours, no colour
    /// covering nearly all of it.
    static void expectPicture(const std::filesystem::path& file);

    /// The colour of one pixel of a picture, from its top left; -1s when there is no such pixel.
    static std::array<int, 3> pixel(const std::filesystem::path& file, int x, int y);

    std::filesystem::path dir_;
    std::string server_;

private:
    static constexpr int kServerAttempts = 4;
    /// A random display number for this test's Xvfb server.
    void pickServer();
};
