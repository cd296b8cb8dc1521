/*
 * Checks what a path leads to, reads the whole file as bytes and parses it as ordered JSON,
 * turning failures into ContentError texts. read depends on notAFile before it opens anything,
 * while parse works on text from any source.
 */
#include "engine/content/ContentFile.h"

#include "engine/content/ContentError.h"
#include "engine/core/JsonInput.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string ContentFile::notAFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Follows links, so a missing file and a link without a target both come back as not_found;
    // symlink_status below tells them apart.
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::not_found:
        return fs::is_symlink(fs::symlink_status(path, error)) ? "is a link that leads nowhere" : "no such file";
    case fs::file_type::directory: return "is a folder, not a file";
    case fs::file_type::fifo: return "is a FIFO, not a file";
    case fs::file_type::socket: return "is a socket, not a file";
    case fs::file_type::character:
    case fs::file_type::block: return "is a device, not a file";
    default: return error ? "cannot be looked at: " + error.message() : "is not a regular file";
    }
}

bool ContentFile::present(const std::filesystem::path& path) {
    std::error_code ignored;
    // Does not follow links. If the lookup fails, the status counts as not existing and the result
    // is false.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string ContentFile::read(const std::filesystem::path& path, const std::string& fileName) {
    // Looked at before opening: a FIFO would block the read, a device never end it.
    if (const std::string problem = notAFile(path); !problem.empty())
        throw ContentError(fileName + ": " + problem + " (" + path.string() + ")");
    // Binary mode keeps the bytes as stored, without newline conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(fileName + ": cannot be read (" + path.string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(fileName + ": cannot be read (" + path.string() + ")");
    return text.str();
}

nlohmann::ordered_json ContentFile::parse(const std::string& text, const std::string& fileName) {
    try {
        return JsonInput::parseOrdered(text);
    } catch (const JsonInputError& e) { throw ContentError(fileName + ": " + e.what()); }
}

} // namespace engine
