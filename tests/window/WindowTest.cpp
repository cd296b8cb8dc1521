/*
 * Runs the game under a virtual X server with a script of JSON commands and turns what it prints
 * back into JSON answers, then decodes the screenshots for checks on their pixels. SetUp settles
 * on a display number that works and creates the temporary folder, so both must be in place before
 * play. Script, answers, log and the game's data all live in that folder until TearDown removes
 * it. A second play in one test therefore overwrites the first's answers and log but keeps its
 * data folder.
 */
#include "WindowTest.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

namespace fs = std::filesystem;

void WindowTest::SetUp() {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run (package xvfb)";
    // A display number of its own, so tests running side by side do not race for the first free one; a
    // few tries, since a loaded machine (or a number left locked by another program) can refuse one.
    bool started = false;
    for (int attempt = 0; attempt < kServerAttempts && !started; ++attempt) {
        pickServer();
        started = std::system(("xvfb-run -n " + server_ + " true >/dev/null 2>&1").c_str()) == 0;
    }
    if (!started) GTEST_SKIP() << "Xvfb cannot start here";
    dir_ = fs::temp_directory_path() / ("dash-window-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
}

// The remainder is 0 to 29999, so the number lies between 100 and 30099, well above the low ones
// desktops use.
void WindowTest::pickServer() { server_ = std::to_string(100 + std::random_device{}() % 30000); }

void WindowTest::TearDown() {
    // GoogleTest calls TearDown even after a skip in SetUp, when dir_ is still empty.
    if (!dir_.empty()) fs::remove_all(dir_);
}

std::vector<nlohmann::json> WindowTest::play(const fs::path& content, const std::vector<std::string>& script,
                                             const std::string& arguments) {
    {
        // The block closes the stream, so the script is flushed to disk before the game opens it.
        std::ofstream out(dir_ / "script.jsonl");
        for (const auto& line : script) out << line << '\n';
    }
    // In the sanitizer build, our own leaks still count; the system libraries' are listed in lsan.supp.
    const auto command = [&] {
        return "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=print_suppressions=0:suppressions='" +
               (fs::path(DASH_TEST_FIXTURES) / "window/fixtures/lsan.supp").string() + "' timeout 120 xvfb-run -n " +
               server_ + " -s '-screen 0 1280x1280x24' '" + std::string(DASH_EXECUTABLE) + "' --data-dir '" +
               (dir_ / "data").string() + "' --content-dir '" + content.string() + "' play " + arguments +
               " --script '" + (dir_ / "script.jsonl").string() + "' >'" + (dir_ / "answers").string() + "' 2>'" +
               (dir_ / "log").string() + "'";
    };
    int status = 0;
    std::string logText;
    for (int attempt = 0; attempt < kServerAttempts; ++attempt) {
        // The command is built anew on each try because pickServer changes server_.
        status = std::system(command().c_str());
        std::ifstream log(dir_ / "log");
        logText.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        // The server, not the game, failed (the game never ran): another display number is tried.
        if (status == 0 || logText.find("Xvfb failed to start") == std::string::npos) break;
        pickServer();
    }
    EXPECT_EQ(status, 0) << logText;
    std::vector<nlohmann::json> answers;
    std::ifstream in(dir_ / "answers");
    // Answer i belongs to script line i only while the game prints one line per command, hence the
    // size checks in the tests.
    for (std::string line; std::getline(in, line);) answers.push_back(nlohmann::json::parse(line));
    return answers;
}

bool WindowTest::contentHas(const char* scene) {
    std::ifstream build(fs::path(DASH_CONTENT_DIR) / "build.json");
    const auto scenes = nlohmann::json::parse(build).at("scenes");
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

void WindowTest::expectPicture(const fs::path& file) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(pixels, nullptr) << file << " is no picture";
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::map<std::uint32_t, int> counts;
    // Packs a colour into one key: 41, 51, 66 becomes 0x293342.
    for (int i = 0; i < w * h; ++i) ++counts[(pixels[i * 3] << 16) | (pixels[i * 3 + 1] << 8) | pixels[i * 3 + 2]];
    stbi_image_free(pixels);
    int largest = 0;
    for (const auto& [colour, count] : counts) largest = std::max(largest, count);
    EXPECT_GT(counts.size(), 50u) << file << ": hardly any colours";
    // At 1280 x 720 the limit is 829440 of 921600 pixels.
    EXPECT_LT(largest, w * h * 9 / 10) << file << ": nearly one colour";
}

std::array<int, 3> WindowTest::pixel(const fs::path& file, int x, int y) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    if (!pixels || x < 0 || y < 0 || x >= w || y >= h) {
        stbi_image_free(pixels);
        return {-1, -1, -1};
    }
    const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 3;
    // Copied out before the free, since p points into the decoded buffer.
    const std::array<int, 3> colour{p[0], p[1], p[2]};
    stbi_image_free(pixels);
    return colour;
}
