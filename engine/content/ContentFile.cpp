#include "engine/content/ContentFile.h"

#include "engine/content/ContentError.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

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
    using Json = nlohmann::ordered_json;
    // The keys seen so far in each object being read, innermost last.
    std::vector<std::set<std::string>> keys;
    const auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            if (depth >= kMaxDepth)
                throw ContentError(fileName + ": nested deeper than " + std::to_string(kMaxDepth) +
                                   " levels");
            if (event == Json::parse_event_t::object_start) keys.emplace_back();
            break;
        case Json::parse_event_t::object_end:
            keys.pop_back();
            break;
        case Json::parse_event_t::key:
            if (!keys.back().insert(parsed.get<std::string>()).second)
                throw ContentError(fileName + ": the key " + parsed.dump() + " appears twice in one object");
            break;
        default:
            break;
        }
        return true;
    };
    try {
        return Json::parse(text, check);
    } catch (const Json::exception& e) {
        // Bad syntax, or a number too large to hold. nlohmann's text starts with its own exception id;
        // what follows says where and what.
        std::string what = e.what();
        const auto idEnd = what.find("] ");
        if (idEnd != std::string::npos) what.erase(0, idEnd + 2);
        throw ContentError(fileName + ": " + what);
    }
}

} // namespace engine
