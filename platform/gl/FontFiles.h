#pragma once

#include <string>
#include <vector>

namespace platform {

/// The font files the game's texts are drawn from, in order of preference: the first face draws everything
/// it covers, the others fill in the scripts it lacks. The desktop asks fontconfig among the installed
/// fonts; the browser build opens the fonts packed into it.
std::vector<std::string> fontFiles();

} // namespace platform
