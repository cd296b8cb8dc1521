// One language per game: with each language the game speaks, every text a player meets on the menu, the
// wardrobe, the offer window, the tutorial, an arena's HUD and its results is that language's text of the
// translation table, beside the same scene shown as written (language "C").
#include "DriverFixture.h"
#include "TempFolder.h"

#include "engine/components/Text3D.h"
#include "engine/components/TextLabel.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Translations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

namespace app_tests {
namespace {

using engine::Translations;
using nlohmann::json;

const Translations& table() {
    static const engine::ContentLibrary content{std::filesystem::path(DASH_CONTENT_DIR)};
    return content.translations();
}

/// The table's text for what a scene shows as written: an entry of its own, or an entry with "{}" whose
/// two sides frame the text (a stage number, an address); the text itself when no entry holds it.
std::string expectedText(const std::string& asWritten, const std::string& language) {
    if (table().holds(asWritten)) return table().text(asWritten, language);
    for (const auto& [source, texts] : table().entries()) {
        const std::size_t at = source.find(Translations::kValue);
        if (at == std::string::npos) continue;
        const std::string before = source.substr(0, at), after = source.substr(at + Translations::kValue.size());
        if (asWritten.size() < before.size() + after.size() || asWritten.compare(0, before.size(), before) != 0 ||
            asWritten.compare(asWritten.size() - after.size(), after.size(), after) != 0)
            continue;
        return table().text(source, language,
                            asWritten.substr(before.size(), asWritten.size() - before.size() - after.size()));
    }
    return asWritten;
}

/// How far a scene is played before its texts are read.
enum class Shown { AsLoaded, WithTheMail, AtTheResults };

struct Screen {
    const char* scene;
    Shown shown;
};

class LanguageTest : public DriverFixture, public testing::WithParamInterface<std::string> {
protected:
    /// Every label and 3D text of the scene by object path, in `language`, on a fresh data folder.
    std::map<std::string, std::string> textsOf(const Screen& screen, const std::string& language) {
        TempFolder data;
        ok({{"cmd", "start"},
            {"data_dir", data.path().string()},
            {"content_dir", DASH_CONTENT_DIR},
            {"seed", 11},
            {"native", "scripted"},
            {"lang", language}});
        ok({{"cmd", "load"}, {"scene", screen.scene}});
        ok({{"cmd", "run"}, {"seconds", 2}});
        if (screen.shown == Shown::WithTheMail) {
            ok({{"cmd", "native"},
                {"message", "callChannel"},
                {"text", R"({"channelName":"vivo","mail":"kf@dash.example","moreGames":true,"ysclBtn":true,)"
                         R"("showMail":true,"showAdIcon":true})"}});
            ok({{"cmd", "frames"}, {"n", 2}});
        }
        if (screen.shown == Shown::AtTheResults) {
            ok({{"cmd", "run"}, {"seconds", 6}});
            ok({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameManager"}, {"op", "FinishGameOnce"}});
            ok({{"cmd", "frames"}, {"n", 2}});
        }
        std::map<std::string, std::string> texts;
        for (const auto& o : driver_.session()->world().objects()) {
            if (o->destroyPending()) continue;
            if (const auto* label = o->getComponent<engine::TextLabel>()) texts[o->path()] = label->text;
            if (const auto* text = o->getComponent<engine::Text3D>()) texts[o->path() + " (3D)"] = text->text;
        }
        return texts;
    }
};

TEST_P(LanguageTest, EveryTextOfEveryScreenIsInTheGamesLanguage) {
    const std::string language = GetParam();
    const std::vector<Screen> screens = {
        {"MainMenu", Shown::WithTheMail}, // the menu, both wardrobe screens and the offer window
        {"tutorial", Shown::AsLoaded},
        {"1", Shown::AsLoaded}, // the HUD while the arena fills
        {"2", Shown::AtTheResults},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::string(screen.scene) + " in " + language);
        const auto asWritten = textsOf(screen, "C");
        const auto shown = textsOf(screen, language);
        int translated = 0;
        for (const auto& [path, text] : asWritten) {
            const auto found = shown.find(path);
            ASSERT_NE(found, shown.end()) << path;
            // The language button names the language in its own words.
            const bool languageButton = path.find("b_language/label") != std::string::npos;
            const std::string expected =
                languageButton ? std::string(Translations::nameOf(language)) : expectedText(text, language);
            EXPECT_EQ(found->second, expected) << path << " shows \"" << text << "\" as written";
            translated += expected != text;
        }
        if (language != "en") { EXPECT_GT(translated, 3) << "the screen's texts were all left as written"; }
    }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, LanguageTest,
                         testing::ValuesIn(std::vector<std::string>(Translations::kLanguages.begin(),
                                                                    Translations::kLanguages.end())),
                         [](const auto& param) { return param.param; });

TEST_F(DriverFixture, TheLanguageButtonSwitchesToTheNextLanguageAndRemakesTheMenu) {
    TempFolder data;
    ok({{"cmd", "start"}, {"data_dir", data.path().string()}, {"content_dir", DASH_CONTENT_DIR}, {"lang", "C"}});
    ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    ok({{"cmd", "frames"}, {"n", 2}});
    const auto play = [&] {
        return ok({{"cmd", "object"}, {"name", "Canvas/mainScreen/playPlace/b_Play/label"}})["text"];
    };
    const auto button = [&] { return ok({{"cmd", "object"}, {"name", "Canvas/mainScreen/b_language/label"}})["text"]; };
    EXPECT_EQ(play(), "PLAY");
    // From the texts as written to English, then on through every language and round to English again.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"English", "PLAY"},   {"中文", "开始"},       {"Русский", "ИГРАТЬ"}, {"Português", "JOGAR"},
        {"Français", "JOUER"}, {"Tiếng Việt", "CHƠI"}, {"العربية", "العب"},   {"English", "PLAY"},
    };
    for (const auto& [name, playText] : steps) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ok({{"cmd", "click"}, {"object", "Canvas/mainScreen/b_language"}})["clicked"], true);
        EXPECT_EQ(ok({{"cmd", "frames"}, {"n", 2}})["scene"], "MainMenu");
        EXPECT_EQ(button(), name);
        EXPECT_EQ(play(), playText);
    }
}

/// The texts the content's scenes and templates show, from the files themselves: those of the labels and the
/// items' names shown when they are taken.
void collectTexts(const json& value, std::vector<std::string>& texts) {
    if (value.is_object()) {
        const auto type = value.find("type");
        if (type != value.end() && (*type == "TextLabel" || *type == "Text3D") && value.contains("text"))
            texts.push_back(value["text"]);
        if (type != value.end() && *type == "ItemBadge" && value.contains("title")) texts.push_back(value["title"]);
        for (const auto& [key, member] : value.items()) collectTexts(member, texts);
    } else if (value.is_array()) {
        for (const auto& item : value) collectTexts(item, texts);
    }
}

TEST(Translations, TheTableHoldsEveryTextOfTheContentThatHasALetter) {
    // The buttons' glyphs and the waiting rows' dots stand for themselves in every language.
    const std::set<std::string> glyphs = {"X", "· · ·"};
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DASH_CONTENT_DIR)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "translations.json") continue;
        std::ifstream in(entry.path());
        collectTexts(json::parse(in), texts);
    }
    ASSERT_GT(texts.size(), 40u);
    for (const std::string& text : texts) {
        const bool hasLetter = std::any_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c));
        });
        if (hasLetter && !glyphs.count(text)) { EXPECT_TRUE(table().holds(text)) << "\"" << text << "\""; }
    }
    // The game's own texts are the sources: its Chinese texts are the Chinese entries, its English the English.
    EXPECT_EQ(table().text("你赢了！", "zh"), "你赢了！");
    EXPECT_EQ(table().text("你赢了！", "en"), "YOU WIN!");
    EXPECT_EQ(table().text("NOW YOU IMPOSTOR", "en"), "NOW YOU IMPOSTOR");
}

} // namespace
} // namespace app_tests
