/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace app_tests {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-app-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace app_tests
