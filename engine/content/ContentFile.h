#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Reading the text of content files. Objects keep their keys in file order, so overrides and field
/// values apply in the order they are written. Errors (ContentError) start with the file's name.
class ContentFile {
public:
    /// The file's text; `fileName` is how errors name it (relative to the content folder).
    static std::string read(const std::filesystem::path& path, const std::string& fileName);
    /// Why `path` cannot be read as a content file (missing, a folder, a FIFO, a device, ... — a link is
    /// judged by what it leads to), or the empty text for a regular file.
    static std::string notAFile(const std::filesystem::path& path);
    /// True when anything at all has that name (a link that leads nowhere included).
    static bool present(const std::filesystem::path& path);
    /// The text as JSON, read as all outside JSON is (engine::JsonInput). Syntax errors give the line and
    /// column; nesting beyond the bound, a NUL byte and a key written twice in one object are errors too.
    static nlohmann::ordered_json parse(const std::string& text, const std::string& fileName);
};

} // namespace engine
