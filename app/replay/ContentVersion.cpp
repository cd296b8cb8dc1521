/*
 * Lists the regular files under the folder, sorts their relative paths, and feeds each file's
 * name, length and bytes into one running hash.
 */
#include "app/replay/ContentVersion.h"

#include "app/Fnv1a.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace app {

std::string contentVersion(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    // Errors while walking land in the error code and end the loop; the check after it turns them
    // into an exception.
    for (fs::recursive_directory_iterator it(contentDir, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), contentDir));
    if (error)
        throw std::runtime_error("cannot read the content folder \"" + contentDir.string() + "\": " + error.message());
    // Directory iteration has no set order, so without the sort equal folders could hash
    // differently.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const fs::path& file : files) {
        // The generic form uses "/" on every platform.
        const std::string name = file.generic_string();
        // The name with its terminating zero, so that "ab" + "c" and "a" + "bc" differ.
        hash.add(name.c_str(), name.size() + 1);
        std::ifstream in(contentDir / file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read the content file \"" + (contentDir / file).string() + "\"");
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = std::move(text).str();
        const std::uint64_t size = bytes.size();
        // The length marks where the bytes end, so content cannot pass for the next file's name.
        hash.add(&size, sizeof size);
        hash.add(bytes);
    }
    return hash.hex();
}

} // namespace app
