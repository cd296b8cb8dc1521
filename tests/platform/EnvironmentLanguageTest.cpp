/*
 * Checks how a language code is chosen from a forced value and from environment variables. Each
 * table row supplies both through a fake lookup function, so the real environment of the test
 * machine plays no part. Environment values that name no language are skipped in favour of the
 * next source, down to an empty code when nothing is left. A forced value gets no such fallback:
 * one that names no language throws, which the last test covers.
 */
#include "platform/headless/EnvironmentLanguage.h"

#include <gtest/gtest.h>

#include <map>

using platform::EnvironmentLanguage;

namespace {

struct LanguageCase {
    const char* name;
    std::string forced;
    std::map<std::string, std::string> environment;
    std::string code;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// The map is captured by copy, so the returned function stays usable after the caller's map is
// gone. An absent variable gives nullopt, while one set to "" gives an empty string, as with a
// real environment.
EnvironmentLanguage::Environment fake(const std::map<std::string, std::string>& variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

class LanguageChoiceTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageChoiceTest, PicksTheFirstNamedLanguage) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(EnvironmentLanguage(c.forced, fake(c.environment)).code(), c.code);
}

// Every variable here says Russian, so a forced case that yields something else can only have got
// it from the forced value.
const std::map<std::string, std::string> kRussianDesktop = {
    {"LANGUAGE", "ru:en"}, {"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "ru_RU.UTF-8"}};

// In ":C:de_DE:en" the empty entry and C name no language, so de_DE is the first that does; its
// region is cut off and "en" is not reached. The case names become part of the test names, so they
// must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sources, LanguageChoiceTest,
    ::testing::Values(
        LanguageCase{"ForcedBeatsEnvironment", "fr", kRussianDesktop, "fr"},
        LanguageCase{"ForcedLocaleName", "fr_FR.UTF-8", kRussianDesktop, "fr"},
        LanguageCase{"ForcedAsWritten", "C", kRussianDesktop, "C"},
        LanguageCase{"ForcedWithRegionTag", "pt-BR", {}, "pt"}, LanguageCase{"ForcedUpperCase", "VI", {}, "vi"},
        LanguageCase{"LanguageListFirstEntry", "", {{"LANGUAGE", "vi:en"}, {"LANG", "fr_FR.UTF-8"}}, "vi"},
        LanguageCase{"LanguageListSkipsEmptyAndC", "", {{"LANGUAGE", ":C:de_DE:en"}, {"LANG", "fr"}}, "de"},
        LanguageCase{"LcAllBeatsLcMessagesAndLang",
                     "",
                     {{"LC_ALL", "ar_OM.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU"}},
                     "ar"},
        LanguageCase{"LcMessagesBeatsLang", "", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU"}}, "fr"},
        LanguageCase{"CAndPosixAreSkipped",
                     "",
                     {{"LANGUAGE", ""}, {"LC_ALL", "C"}, {"LC_MESSAGES", "POSIX"}, {"LANG", "pt_BR.UTF-8"}},
                     "pt"},
        LanguageCase{"CodeSetOnlyIsSkipped", "", {{"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
        LanguageCase{"ThreeLetterCodeAndModifier", "", {{"LANG", "fil_PH@latin"}}, "fil"},
        LanguageCase{"NonsenseIsSkipped", "", {{"LC_ALL", "12_34"}, {"LANG", "english"}}, ""},
        LanguageCase{"NothingSet", "", {}, ""}, LanguageCase{"OnlyC", "", {{"LC_ALL", "C"}, {"LANG", "POSIX"}}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EnvironmentLanguage, ForcedValueThatNamesNoLanguageIsAnError) {
    // An upper-case "C" is accepted as written in the table above, but "c" and "C.UTF-8" are not.
    for (const std::string forced : {"C.UTF-8", "c", "POSIX", "french", "1", "e", "_FR"}) {
        try {
            // The environment offers a valid "ru", so a throw shows that a bad forced value does
            // not fall back to it.
            EnvironmentLanguage language(forced, fake(kRussianDesktop));
            ADD_FAILURE() << "accepted \"" << forced << "\" as " << language.code();
        } catch (const std::invalid_argument& error) {
            // The quotes are part of the search: a bare "e" or "1" could turn up in a message by
            // chance.
            EXPECT_NE(std::string(error.what()).find("\"" + forced + "\""), std::string::npos) << error.what();
        }
    }
}

} // namespace
