// Moving a player's progress between data folders as a save file: a save moves intact, a broken or
// out-of-range one is refused by name and changes nothing, and an import over existing progress replaces it
// whole only when asked, keeping what it replaced beside the settings.
#include "TempFolder.h"

#include "app/CommandLine.h"
#include "app/SaveTransfer.h"
#include "menu/StoredKeys.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace app_tests {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Stored = std::map<std::string, json>;

// A small wardrobe, so that its edges are easy to see.
constexpr app::SaveFile::Wardrobe kWardrobe{4, 3};

/// Every entry of the folder's store, texts and integers as the save file holds them.
Stored storedIn(const fs::path& dataDir) {
    // The store is opened for this call alone and closed on return, so each comparison sees what
    // settings.db holds and not what an earlier object kept in memory.
    platform::SqliteSettingsStore store(dataDir / "settings.db");
    Stored found;
    for (const std::string& key : store.keys()) {
        // The key, not the stored value, decides how an entry is read. A stray such as "Coins" is
        // no text key, so it comes back through getInt as the integer it was stored as.
        if (app::SaveFile::isText(key)) found[key] = store.getText(key);
        else found[key] = store.getInt(key);
    }
    return found;
}

// Chooses the setter by the JSON type of each value, while storedIn chooses the getter by key; the
// two agree only if texts are stored under keys that SaveFile::isText knows. Entries are set and
// none removed, so what the folder held under other keys stays.
void store(const fs::path& dataDir, const Stored& entries) {
    platform::SqliteSettingsStore settings(dataDir / "settings.db");
    for (const auto& [key, value] : entries) {
        if (value.is_string()) settings.setText(key, value.get<std::string>());
        else settings.setInt(key, value.get<int>());
    }
}

// Binary mode keeps the bytes as given on every platform, which the checksum and size cases rely
// on. The stream is a temporary, so the file is flushed and closed before the function returns and
// can be read at once.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, not as an error, so compare the result
// with text that is not empty.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Directory order is unspecified, so the bare names are sorted to let a test compare them with a
// fixed list.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

// Several values sit on the last index kWardrobe{4, 3} allows: Skin3 and CurSkin 3 of four skins,
// Hat2 and CurHat 2 of three hats. CurHat points at a hat whose flag is 0, so a worn item is held
// to its range and not to being owned. The broken saves are built from this one, and one of them
// searches its text for 1450, so a new gold value must be changed there too.
const Stored kPlayer{{"FirstStart", 1},   {"Nickname", "Мишка 7"},
                     {"Gold", 1450},      {"Level", 12},
                     {"CurrentStage", 3}, {"Skin0", 1},
                     {"Skin3", 1},        {"Hat0", 1},
                     {"Hat2", 0},         {"CurSkin", 3},
                     {"CurHat", 2},       {"WeaponStart", 1},
                     {"NotReward", 9},    {"RatePlayedGame", 99999}};

TEST(SaveTransfer, ASaveMovesBetweenFoldersIntactLeavingOutWhatTheGameDoesNotUse) {
    TempFolder from, to, files;
    Stored withStray = kPlayer;
    // The two strays differ in kind: Skin9 has a known form but an index past Skin3, while Coins
    // is a name the game does not store.
    withStray["Skin9"] = 1; // beyond this wardrobe
    withStray["Coins"] = 5;
    store(from.path(), withStray);
    std::ostringstream notes;
    const fs::path save = files.path() / "save.json";
    // The count returned is of entries written, 14 of the 16 stored; the two left out must be
    // named in the notes.
    EXPECT_EQ(app::SaveTransfer(from.path(), kWardrobe).exportTo(save, notes), static_cast<int>(kPlayer.size()));
    EXPECT_NE(notes.str().find("\"Coins\""), std::string::npos) << notes.str();
    EXPECT_NE(notes.str().find("\"Skin9\""), std::string::npos) << notes.str();

    // The folder "new" does not exist yet, so the import has to create it. With no progress there,
    // it goes through without the replace flag and has nothing to back up.
    const auto imported = app::SaveTransfer(to.path() / "new", kWardrobe).importFrom(save, false);
    EXPECT_EQ(imported.entries, static_cast<int>(kPlayer.size()));
    EXPECT_FALSE(imported.backup);
    EXPECT_EQ(storedIn(to.path() / "new"), kPlayer);
    EXPECT_EQ(storedIn(from.path()), withStray); // exporting changes nothing
}

TEST(SaveTransfer, ExportNeverWritesOverAFileNorMakesAStore) {
    TempFolder data, files;
    const fs::path taken = files.path() / "taken.json";
    writeText(taken, "mine");
    std::ostringstream notes;
    // This has to come before the store below is filled: the folder is still empty, so the export
    // must fail without leaving a settings.db behind.
    EXPECT_THROW(app::SaveTransfer(data.path(), kWardrobe).exportTo(files.path() / "x.json", notes), app::SaveError);
    EXPECT_TRUE(filesIn(data.path()).empty());
    store(data.path(), kPlayer);
    // A try block takes the place of EXPECT_THROW because the message matters too: the refusal
    // must be about the taken name and not about a missing store.
    try {
        app::SaveTransfer(data.path(), kWardrobe).exportTo(taken, notes);
        FAIL() << "an existing file was written over";
    } catch (const app::SaveError& error) {
        EXPECT_NE(std::string(error.what()).find("already exists"), std::string::npos);
    }
    EXPECT_EQ(readText(taken), "mine");
}

// One case of the parameterised test: name becomes part of the test's name, so it must be unique
// and alphanumeric; text is the whole file; says is a fragment the error must contain.
struct BrokenSave {
    const char* name;
    std::string text;
    const char* says;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BrokenSave. Without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenSave& save, std::ostream* os) { *os << save.name; }

// The game's own writer adds a checksum that fits the entries, even invalid ones, so such a save
// gets past the checksum and is refused for the entry itself.
std::string saveOf(const Stored& entries) { return app::SaveFile::write(json(entries)); }

Stored with(const char* key, json value) {
    Stored entries = kPlayer;
    entries[key] = std::move(value);
    return entries;
}

std::vector<BrokenSave> brokenSaves() {
    const std::string good = saveOf(kPlayer);
    json unknownMember = json::parse(good);
    unknownMember["extra"] = 1;
    json version2 = json::parse(good);
    version2["version"] = 2;
    json otherFormat = json::parse(good);
    otherFormat["format"] = "notes";
    json noChecksum = json::parse(good);
    noChecksum.erase("checksum");
    std::string edited = good;
    // 9450 would be a valid amount of gold and the text stays well-formed, so nothing but the
    // checksum can tell that the value was edited.
    edited.replace(edited.find("1450"), 4, "9450");
    // Indices and ranges are tried one step past the edge: Skin4 with four skins, CurHat 3 with
    // three hats. 4294967296 is 2 to the power 32 and would become 0 in a 32-bit integer, so the
    // range must be checked before narrowing. The long nickname has 13 characters but 20 bytes in
    // UTF-8, which shows that characters are counted. Skin01 must not pass as another spelling of
    // Skin1.
    return {
        {"CutShort", good.substr(0, good.size() / 2), "cut short or broken"},
        {"Empty", "", "cut short or broken"},
        {"NotAnObject", "[1, 2]", "not a JSON object"},
        {"UnknownMember", unknownMember.dump(), "unknown member \"extra\""},
        {"NoChecksum", noChecksum.dump(), "no \"checksum\""},
        {"OtherVersion", version2.dump(), "version 2"},
        {"OtherFormat", otherFormat.dump(), "not a Dash Arena save"},
        {"EditedValue", edited, "checksum"},
        {"UnknownKey", saveOf(with("Diamonds", 3)), "\"Diamonds\" is not an entry the game stores"},
        {"SkinBeyondWardrobe", saveOf(with("Skin4", 1)), "\"Skin4\" is no skin"},
        {"HatBeyondWardrobe", saveOf(with("Hat3", 1)), "\"Hat3\" is no hat"},
        {"LeadingZero", saveOf(with("Skin01", 1)), "\"Skin01\" is not an entry"},
        {"GoldAsText", saveOf(with("Gold", "1450")), "\"Gold\" must be an integer, not string"},
        {"GoldAsFraction", saveOf(with("Gold", 14.5)), "\"Gold\" must be an integer"},
        {"FlagAsBoolean", saveOf(with("Skin3", true)), "\"Skin3\" must be an integer, not boolean"},
        {"NicknameAsNumber", saveOf(with("Nickname", 7)), "\"Nickname\" must be a text"},
        {"NegativeGold", saveOf(with("Gold", -1)), "\"Gold\" is -1, outside 0 or more"},
        {"GoldBeyond32Bits", saveOf(with("Gold", 4294967296LL)), "\"Gold\" is 4294967296"},
        {"FlagOfTwo", saveOf(with("Skin3", 2)), "\"Skin3\" is 2, outside 0 to 1"},
        {"WornSkinMissing", saveOf(with("CurSkin", 4)), "\"CurSkin\" is 4, outside 0 to 3"},
        {"WornHatMissing", saveOf(with("CurHat", 3)), "\"CurHat\" is 3, outside 0 to 2"},
        {"UnknownWeaponStart", saveOf(with("WeaponStart", 3)), "\"WeaponStart\" is 3, outside 0 to 2"},
        {"EmptyNickname", saveOf(with("Nickname", "")), "\"Nickname\" is empty"},
        {"LongNickname", saveOf(with("Nickname", "Медведь12345X")), "13 characters"},
        {"NicknameWithNewline", saveOf(with("Nickname", "A\nB")), "control character"},
        {"FarTooLarge", std::string(app::SaveFile::kMaxBytes + 1, ' '), "far more than a save"},
    };
}

class BrokenSaveTest : public ::testing::TestWithParam<BrokenSave> {};

TEST_P(BrokenSaveTest, IsRefusedByNameAndChangesNothing) {
    TempFolder data, files;
    // The folder already holds progress, so a plain import would be refused anyway; the expected
    // message shows that the file's fault is found before that question is asked.
    const Stored before{{"Gold", 5}, {"Nickname", "Old"}, {"Skin0", 1}};
    store(data.path(), before);
    const fs::path save = files.path() / "save.json";
    writeText(save, GetParam().text);
    // Without replace the fault must win over the request for --replace; with it, the file must be
    // judged before a backup is made or an entry touched.
    for (bool replace : {false, true}) {
        try {
            app::SaveTransfer(data.path(), kWardrobe).importFrom(save, replace);
            FAIL() << "taken";
        } catch (const app::SaveError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos) << error.what();
        }
        EXPECT_EQ(storedIn(data.path()), before);
        EXPECT_EQ(filesIn(data.path()), std::vector<fs::path>{"settings.db"}); // no backup either
    }
}

// The generator turns each case's name into the test's suffix, as in
// Faults/BrokenSaveTest.IsRefusedByNameAndChangesNothing/CutShort.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenSaveTest, ::testing::ValuesIn(brokenSaves()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SaveTransfer, AnImportOverProgressAsksForReplaceThenHoldsExactlyTheFileAndKeepsABackup) {
    TempFolder data, files;
    // Skin2 and SpeedStart are missing from the incoming save, so an import that merged instead of
    // replacing would leave them behind and be noticed.
    const Stored old{{"Gold", 20}, {"Nickname", "Old"}, {"Skin0", 1}, {"Skin2", 1}, {"SpeedStart", 1}};
    store(data.path(), old);
    const fs::path save = files.path() / "save.json";
    const Stored incoming{{"Gold", 700}, {"Nickname", "New"}, {"Skin0", 1}};
    writeText(save, saveOf(incoming));

    try {
        app::SaveTransfer(data.path(), kWardrobe).importFrom(save, false);
        FAIL() << "existing progress was replaced without --replace";
    } catch (const app::SaveError& error) { EXPECT_NE(std::string(error.what()).find("--replace"), std::string::npos); }
    EXPECT_EQ(storedIn(data.path()), old);

    const auto imported = app::SaveTransfer(data.path(), kWardrobe).importFrom(save, true);
    EXPECT_EQ(storedIn(data.path()), incoming); // "Skin2" and "SpeedStart" are gone
    ASSERT_TRUE(imported.backup);
    EXPECT_EQ(imported.backup->parent_path(), data.path());
    // The backup is read by the same reader as any save, so it must carry a valid format and
    // checksum. Both sides become JSON to be compared by value.
    EXPECT_EQ(json(app::SaveFile::read(readText(*imported.backup), kWardrobe, "backup")), json(old));

    // The backup brings the old progress back, and a second backup gets a name of its own.
    const auto restored = app::SaveTransfer(data.path(), kWardrobe).importFrom(*imported.backup, true);
    EXPECT_EQ(storedIn(data.path()), old);
    ASSERT_TRUE(restored.backup);
    // The first backup is the source of this import, so a reused name would overwrite the only
    // copy of the old progress.
    EXPECT_NE(*restored.backup, *imported.backup);
    EXPECT_EQ(json(app::SaveFile::read(readText(*restored.backup), kWardrobe, "backup")), json(incoming));
}

TEST(SaveTransfer, TheCommandLineMovesAGamePlayersProgressWithTheContentsWardrobe) {
    TempFolder from, to, files;
    // The real content's last skin and hat.
    const app::SaveFile::Wardrobe wardrobe = app::SaveFile::Wardrobe::fromContent(DASH_CONTENT_DIR);
    // With at least two of each, the last index is neither 0 nor negative, so the keys below test
    // the upper edge of the real wardrobe.
    ASSERT_GE(wardrobe.skins, 2);
    ASSERT_GE(wardrobe.hats, 2);
    const Stored player{{"Gold", 50}, {keys::skin(wardrobe.skins - 1), 1}, {keys::hat(wardrobe.hats - 1), 1}};
    store(from.path(), player);
    const std::string save = (files.path() / "p.json").string();
    // Runs the command line in this process and hands back its status, with both outputs replaced
    // on each call. The argv pointers refer to the strings in args, which is taken by value and
    // outlives the call.
    const auto run = [](std::vector<std::string> args, std::string& out, std::string& err) {
        std::vector<const char*> argv{"dash-arena", "--content-dir", DASH_CONTENT_DIR};
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::istringstream in;
        std::ostringstream o, e;
        const int status = app::CommandLine::run(static_cast<int>(argv.size()), argv.data(), in, o, e);
        out = o.str();
        err = e.str();
        return status;
    };
    std::string out, err;
    // --data-dir stands before the command here and after it in the import, so both positions must
    // be accepted.
    EXPECT_EQ(run({"--data-dir", from.path().string(), "save", "export", save}, out, err), 0) << err;
    EXPECT_EQ(run({"save", "import", save, "--data-dir", to.path().string()}, out, err), 0) << err;
    EXPECT_NE(out.find("imported 3 entries"), std::string::npos) << out;
    EXPECT_EQ(storedIn(to.path()), player);
    // The same file a second time now meets existing progress, and is refused with status 1 even
    // though its entries are equal to those stored.
    EXPECT_EQ(run({"save", "import", save, "--data-dir", to.path().string()}, out, err), 1);
    EXPECT_NE(err.find("dash-arena save import: "), std::string::npos) << err;
    EXPECT_NE(err.find("--replace"), std::string::npos) << err;
}

} // namespace
} // namespace app_tests
