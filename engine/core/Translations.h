#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// The game's one table of visible texts: each source text, as a scene or a behaviour writes it, with its
/// text in every language the game speaks. A source text may hold "{}" where a behaviour puts a value (a
/// count, an address). The language "C" shows every text exactly as it is written, and a text the table
/// does not hold (a nickname, a number) is shown as it is in every language.
class Translations {
public:
    /// The languages the game speaks, in the order the menu offers them.
    static constexpr std::array<std::string_view, 7> kLanguages = {"en", "zh", "ru", "pt", "fr", "vi", "ar"};
    /// Every text as written, untranslated.
    static constexpr std::string_view kAsWritten = "C";
    /// Where a value goes in a source text.
    static constexpr std::string_view kValue = "{}";

    using Entry = std::array<std::string, kLanguages.size()>;

    /// The position of `language` in kLanguages, or -1 for a language the game does not speak.
    static int indexOf(std::string_view language);
    /// True for "C" and the languages of kLanguages.
    static bool speaks(std::string_view language);
    /// The game's language on a system of this language code: "zh", "ru", "pt", "fr", "vi" and "ar" are
    /// spoken as they are, "C" shows the texts as written, every other language (and none) plays in English.
    static std::string forSystem(std::string_view systemLanguage);
    /// The language's own name ("English", "中文", "Русский", ...); `language` itself for "C".
    static std::string_view nameOf(std::string_view language);

    /// Adds or replaces the entry of `source`.
    void add(std::string source, Entry texts) { entries_[std::move(source)] = std::move(texts); }
    bool holds(const std::string& source) const { return entries_.count(source) != 0; }
    const std::unordered_map<std::string, Entry>& entries() const { return entries_; }

    /// `source` in `language`: the source itself in "C", in a language not spoken and when not held.
    std::string text(const std::string& source, std::string_view language) const;
    /// As text, with `value` in the place of the first "{}".
    std::string text(const std::string& source, std::string_view language, std::string_view value) const;

private:
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine
