#include "engine/content/ContentFile.h"

#include "engine/content/ContentError.h"
#include "engine/core/JsonInput.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string ContentFile::read(const std::filesystem::path& path, const std::string& fileName) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        throw ContentError(fileName + ": no such file (" + path.string() + ")");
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
