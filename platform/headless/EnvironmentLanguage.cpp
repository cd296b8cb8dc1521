/*
 * Settles the language code in the constructor: a non-empty forced value is taken or refused, and
 * only an empty one starts the search of the environment. Both ways use languageOf, which checks
 * length and letters, not whether such a language exists. Its empty result makes the constructor
 * throw but the search move on.
 */
#include "platform/headless/EnvironmentLanguage.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {

EnvironmentLanguage::EnvironmentLanguage(const std::string& forced, const Environment& environment) {
    if (forced.empty()) {
        code_ = fromEnvironment(environment);
        return;
    }
    // Tested first, because languageOf finds one letter too short and the exception would follow.
    if (forced == kAsWritten) {
        code_ = kAsWritten;
        return;
    }
    code_ = languageOf(forced);
    if (code_.empty()) {
        throw std::invalid_argument("language \"" + forced +
                                    "\" does not start with a 2- or 3-letter language code (such as \"fr\", "
                                    "\"pt-BR\" or \"ru_RU.UTF-8\") and is not \"C\"");
    }
}

std::string EnvironmentLanguage::languageOf(std::string_view locale) {
    // The language is what comes before the territory, the code set or the modifier: ll_TT.codeset@modifier.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    // "C.UTF-8" is cut to one letter and "POSIX" has five, so both end here.
    if (language.size() < 2 || language.size() > 3) return {};
    std::string code;
    for (const char c : language) {
        if (c >= 'a' && c <= 'z') {
            code += c;
        } else if (c >= 'A' && c <= 'Z') {
            code += static_cast<char>(c - 'A' + 'a');
        } else {
            return {};
        }
    }
    return code;
}

std::optional<std::string> EnvironmentLanguage::processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string EnvironmentLanguage::fromEnvironment(const Environment& environment) {
    if (const auto list = environment("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // "C:pt_BR:en" gives nothing for "C", then "pt"; "en" is not reached.
            if (std::string code = languageOf(rest.substr(0, colon)); !code.empty()) return code;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto value = environment(name)) {
            // A set but unusable value does not end the search: LC_ALL "C" with LANG "de_DE.UTF-8"
            // gives "de".
            if (std::string code = languageOf(*value); !code.empty()) return code;
        }
    }
    return {};
}

} // namespace platform
