#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Reading the text of content files. Objects keep their keys in file order, so overrides and field
/// values apply in the order they are written. Errors (ContentError) start with the file's name.
class ContentFile {
  public:
    /// Deeper nesting than this is refused, so no file can exhaust the stack of the reader.
    static constexpr int kMaxDepth = 128;

    /// The file's text; `fileName` is how errors name it (relative to the content folder).
    static std::string read(const std::filesystem::path& path, const std::string& fileName);
    /// The text as JSON. Syntax errors give the line and column; a key written twice in one object,
    /// which plain JSON readers silently drop, is an error too.
    static nlohmann::ordered_json parse(const std::string& text, const std::string& fileName);
};

} // namespace engine
