#pragma once

#include <string>
#include <vector>

namespace platform {

/// The font files the game's texts are drawn from, in order of preference: the first face draws everything
/// it covers, the others fill in the scripts it lacks. The desktop asks fontconfig among the installed
/// fonts; the browser build opens the fonts packed into it.
std::vector<std::string> fontFiles();

/// A further font for characters none of fontFiles() draws (a typed nickname may hold any), or nullptr
/// while there is none. The browser build fetches it from the page's origin on the first call and names it
/// once it has arrived; the desktop's fontconfig has found every installed font already and has none.
const char* fallbackFontFile();

} // namespace platform
