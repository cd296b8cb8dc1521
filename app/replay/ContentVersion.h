#pragma once

#include <filesystem>
#include <string>

namespace app {

/// The version of a content folder: a hash of every file's path inside it and its bytes, in path order,
/// as 16 hex digits. Any changed, added, removed or renamed file changes it. Throws std::runtime_error
/// naming the folder or file that cannot be read.
std::string contentVersion(const std::filesystem::path& contentDir);

} // namespace app
