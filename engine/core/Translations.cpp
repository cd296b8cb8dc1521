/*
 * Finds a text by its source string and then by the language's position in kLanguages, so each row
 * of the table, like the names in nameOf, must follow that order.
 */
#include "engine/core/Translations.h"

namespace engine {

int Translations::indexOf(std::string_view language) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == language) return static_cast<int>(i);
    return -1;
}

bool Translations::speaks(std::string_view language) { return language == kAsWritten || indexOf(language) >= 0; }

std::string Translations::forSystem(std::string_view systemLanguage) {
    if (speaks(systemLanguage)) return std::string(systemLanguage);
    return "en";
}

std::string_view Translations::nameOf(std::string_view language) {
    static constexpr std::array<std::string_view, kLanguages.size()> names = {
        "English", "中文", "Русский", "Português", "Français", "Tiếng Việt", "العربية"};
    const int index = indexOf(language);
    return index < 0 ? language : names[static_cast<std::size_t>(index)];
}

std::string Translations::text(const std::string& source, std::string_view language) const {
    const int index = indexOf(language);
    // "C" has no position in kLanguages, so it leaves here with the source, as an unknown language
    // does.
    if (index < 0) return source;
    const auto found = entries_.find(source);
    return found == entries_.end() ? source : found->second[static_cast<std::size_t>(index)];
}

std::string Translations::text(const std::string& source, std::string_view language, std::string_view value) const {
    std::string shown = text(source, language);
    // Replacement follows translation and touches the first "{}" only: "{} of {}" with the value
    // "3" gives "3 of {}".
    if (const std::size_t at = shown.find(kValue); at != std::string::npos) shown.replace(at, kValue.size(), value);
    return shown;
}

} // namespace engine
