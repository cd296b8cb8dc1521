#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The built-in nicknames bots draw from: one text of 242 entries separated by commas, split at every
/// comma with no trimming.
class NicknameList {
public:
    static const std::string_view kText;
    /// The entries, split once.
    static const std::vector<std::string>& entries();
    static std::vector<std::string> split(std::string_view text);
};
