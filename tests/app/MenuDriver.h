#pragma once

#include "DriverFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace app_tests {

/// A driver in this process on the built-in content, started from the loading scene on a fresh data
/// folder and the scripted native side, with every text as written (language "C"), and waiting in the
/// main menu past its first frame. The helpers
/// speak for a person at the menu: click, type, read what is shown and what is stored.
class MenuDriver : public DriverFixture {
protected:
    static constexpr char kSkins[] = "Canvas/skinScreen/";
    static constexpr char kHats[] = "Canvas/hatScreen/";
    static constexpr char kPlay[] = "Canvas/mainScreen/playPlace/b_Play";

    void SetUp() override;

    void frames(int n, double dt = 1.0 / 60.0);
    /// Runs whole seconds of frames; the scene afterwards.
    std::string run(double seconds);
    /// Back to the menu, as a match or the tutorial ends, and past its first frame.
    void backToMenu();
    /// Active, and its centre on the 1280 x 720 canvas: where a person can see it and reach it.
    bool inView(const std::string& object);
    /// Clicks as a person would; false when the button could not be clicked.
    bool click(const std::string& object);
    /// Clicks and runs the frame at whose end a requested scene switch happens; the scene afterwards.
    std::string clickToScene(const std::string& object);
    int stored(const std::string& key);
    std::string storedText(const std::string& key);
    void store(const std::string& key, int value);
    nlohmann::json object(const std::string& path);
    nlohmann::json get(const std::string& path, const std::string& component, const std::string& field);
    /// The native calls since the last take, as "method(argument)".
    std::vector<std::string> takeCalls();
    /// The sound objects played since the last take.
    std::vector<std::string> sounds();
    /// The native side answers a video ("callMsg" or "callFail"), delivered in the next frame.
    void answer(const std::string& message);
    std::string stage();
    bool stageLocked();
    /// The skin and hat the preview fighter wears, by their icons, once it has dressed itself.
    std::pair<std::string, std::string> preview();
};

} // namespace app_tests
