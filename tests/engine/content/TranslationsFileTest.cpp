// The translation table of a content folder: read whole or refused with the entry and what is wrong.
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Translations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>

using engine::ContentError;
using engine::ContentLibrary;
using engine::Translations;
using testing::HasSubstr;

namespace {

// Gives each test a small content folder of its own: a build with one empty scene, and no
// translation table until the test writes one.
class TranslationsFileTest : public testing::Test {
protected:
    TranslationsFileTest() {
        // The random number keeps folders of test runs at the same time apart, so one run does not
        // remove the files of another.
        dir = std::filesystem::temp_directory_path() / ("dash-translations-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "build.json") << R"({"scenes": ["menu"]})";
        std::ofstream(dir / "scenes" / "menu.json") << R"({"objects": []})";
    }
    ~TranslationsFileTest() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a library reads it. Opening it truncates the file, so a second call replaces the first
    // table.
    void write(const std::string& text) { std::ofstream(dir / "translations.json") << text; }
    /// An entry with every language, each text being `text` with the language code after it.
    static std::string entry(const std::string& source, const std::string& text) {
        // Nothing is escaped here, so a quote or backslash in the arguments would break the JSON.
        // With "PLAY" and "p" the English part comes out as "en": "pen".
        std::string out = "\"" + source + "\": {";
        for (std::size_t i = 0; i < Translations::kLanguages.size(); ++i)
            out += std::string(i ? ", " : "") + "\"" + std::string(Translations::kLanguages[i]) + "\": \"" + text +
                   std::string(Translations::kLanguages[i]) + "\"";
        // The outer braces are left to the caller, which can then join several entries with
        // commas.
        return out + "}";
    }

    std::filesystem::path dir;
};

TEST_F(TranslationsFileTest, AFolderWithoutATableShowsEveryTextAsWritten) {
    const ContentLibrary library(dir);
    EXPECT_EQ(library.translations().text("PLAY", "fr"), "PLAY");
}

TEST_F(TranslationsFileTest, EntriesGiveTheirTextInEachLanguageAndTheSourceAsWritten) {
    write("{" + entry("PLAY", "play-") + ", " + entry("STAGE {}", "{} stage-") + "}");
    const ContentLibrary library(dir);
    const Translations& table = library.translations();
    EXPECT_EQ(table.text("PLAY", "fr"), "play-fr");
    EXPECT_EQ(table.text("PLAY", "ar"), "play-ar");
    // "C" asks for the source text itself; with a value, as in the last check, the place in the
    // source is still filled.
    EXPECT_EQ(table.text("PLAY", "C"), "PLAY");
    EXPECT_EQ(table.text("PLAY", "de"), "PLAY") << "a language the game does not speak";
    EXPECT_EQ(table.text("Player2549", "fr"), "Player2549") << "a text the table does not hold";
    EXPECT_EQ(table.text("STAGE {}", "ru", "3"), "3 stage-ru");
    EXPECT_EQ(table.text("STAGE {}", "C", "3"), "STAGE 3");
}

TEST_F(TranslationsFileTest, ABadTableIsRefusedNamingTheEntryAndWhatIsWrong) {
    // A complete entry. Cutting off its last brace lets a case add "de" behind the full set of
    // languages, so that a missing text cannot be the reason for the refusal.
    const std::string full = entry("PLAY", "p");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "translations.json: the translations are an object"},
        {R"({"PLAY": "JOUER"})", "\"PLAY\": expected an object of texts by language"},
        {R"({"PLAY": {"en": "PLAY"}})", "\"PLAY\": no text for \"zh\""},
        {"{" + full.substr(0, full.size() - 1) + R"(, "de": "SPIELEN"}})", "\"PLAY\": \"de\" is not a language"},
        {R"({"PLAY": {"en": 3}})", "\"PLAY\": \"en\": expected a text, got 3"},
        {R"({"PLAY": {"en": ""}})", "\"PLAY\": \"en\": expected a text, got \"\""},
        {"{" + entry("x{} KILLS", "kills-") + "}", "the \"en\" text lacks the place \"{}\" of the value"},
        {"{" + entry("", "p") + "}", "an entry has an empty source text"},
        {"{" + full + ", " + full + "}", "appears twice"},
    };
    for (const auto& [text, said] : cases) {
        SCOPED_TRACE(text);
        write(text);
        // The constructor has to throw. Reaching the line after it is the failure, and an
        // exception of another type leaves the test and fails it too.
        try {
            ContentLibrary library(dir);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) { EXPECT_THAT(error.what(), HasSubstr(said)); }
    }
}

} // namespace
