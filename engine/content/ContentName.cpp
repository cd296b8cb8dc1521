/*
 * Tests a name first character by character and then segment by segment, returning the first
 * complaint met or an empty string.
 */
#include "engine/content/ContentName.h"

namespace engine {

std::string ContentName::problem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.front() == '/') return "it is an absolute path";
    for (const char c : name) {
        if (c == '\\') return "it contains a backslash (segments are separated by '/')";
        if (c == ':' || static_cast<unsigned char>(c) < 0x20) return "it contains ':' or a control character";
    }
    std::string_view rest = name;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") return "it has an empty, \".\" or \"..\" segment";
        if (slash == std::string_view::npos) return {};
        // A trailing slash leaves `rest` empty here, so "a/" is refused on the next turn as an
        // empty segment.
        rest.remove_prefix(slash + 1);
    }
}

} // namespace engine
