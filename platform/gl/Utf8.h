#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The code points of UTF-8 text; a malformed byte reads as U+FFFD and decoding goes on.
std::u32string decodeUtf8(std::string_view text);
/// The text without its last character (all of its bytes); empty stays empty.
std::string dropLastCharacter(std::string text);

} // namespace platform
