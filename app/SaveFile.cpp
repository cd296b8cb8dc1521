/*
 * Writes a player's stored entries as a checksummed JSON document and reads such a document back,
 * refusing it at the first fault. One table of integer keys with their ranges, together with the
 * nickname and the numbered skin and hat keys, defines what an entry may be; both the list of
 * known keys and the check of a single entry draw on it. Ranges that depend on the content take
 * their size from a wardrobe, which has to be obtained before entries can be checked. Reading goes
 * from the outer shape to the checksum and only then to the single entries.
 */
#include "app/SaveFile.h"

#include "app/Fnv1a.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/core/JsonInput.h"
#include "menu/StoredKeys.h"

#include <array>
#include <cstdint>
#include <limits>

namespace app {

namespace {

// Marks an entry without an upper bound of its own; the range check still compares against it.
constexpr int kAny = std::numeric_limits<int>::max();
/// The typed nickname field takes at most this many characters.
constexpr std::size_t kNicknameMax = 12;

/// The upper bound of an integer entry: a fixed number, or one below the count of skins or hats.
enum class Bound { Fixed, Skins, Hats };

// For Skins and Hats the max field is ignored, and upperBound works the limit out from the
// wardrobe.
struct IntEntry {
    const char* key;
    int min;
    int max;
    Bound bound;
};

// The integers the game stores and the values it writes to them.
constexpr std::array kIntEntries = {
    IntEntry{keys::FirstStart, 0, 1, Bound::Fixed},
    IntEntry{keys::CurrentStage, 0, kAny, Bound::Fixed},
    IntEntry{keys::Level, 0, kAny, Bound::Fixed},
    IntEntry{keys::Gold, 0, kAny, Bound::Fixed},
    IntEntry{keys::CurSkin, 0, 0, Bound::Skins},
    IntEntry{keys::CurHat, 0, 0, Bound::Hats},
    IntEntry{keys::StartGameCount, 0, kAny, Bound::Fixed},
    IntEntry{keys::SpeedStart, 0, 1, Bound::Fixed},
    IntEntry{keys::WeaponStart, keys::weaponStart::none, keys::weaponStart::handedOut, Bound::Fixed},
    IntEntry{keys::NotReward, 0, kAny, Bound::Fixed},
    IntEntry{keys::RatePlayedGame, 0, 99999, Bound::Fixed},
};

// Indices start at 0, so 5 skins allow CurSkin 0 to 4. With none the bound is -1 and no value
// fits.
int upperBound(const IntEntry& entry, const SaveFile::Wardrobe& wardrobe) {
    switch (entry.bound) {
    case Bound::Skins: return wardrobe.skins - 1;
    case Bound::Hats: return wardrobe.hats - 1;
    case Bound::Fixed: break;
    }
    return entry.max;
}

/// The index of a family key such as "Skin3" (decimal, no leading zeros), or -1 when it is not one.
int familyIndex(const std::string& key, const std::string& prefix) {
    // The bare prefix without a number is refused here too, so digits is never empty below.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::string digits = key.substr(prefix.size());
    // Four digits keep the index at 9999 or less, so it cannot overflow. Refusing leading zeros
    // gives each index a single spelling: "Skin3" counts, "Skin03" does not.
    if (digits.size() > 4 || (digits.size() > 1 && digits[0] == '0')) return -1;
    int index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

// The answer is the second half of a sentence, which read() puts after the entry's name; empty
// means the value is fine.
std::string intProblem(const nlohmann::json& value, int min, int max) {
    if (!value.is_number_integer()) return "must be an integer, not " + std::string(value.type_name());
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max) {
        std::string range =
            max == kAny ? std::to_string(min) + " or more" : std::to_string(min) + " to " + std::to_string(max);
        return "is " + value.dump() + ", outside " + range;
    }
    return {};
}

std::string nicknameProblem(const nlohmann::json& value) {
    if (!value.is_string()) return "must be a text, not " + std::string(value.type_name());
    const auto& text = value.get_ref<const std::string&>();
    std::size_t characters = 0;
    // The bytes must be unsigned: as negative chars, those of non-ASCII letters would compare
    // below 0x20 and count as control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return "holds a control character";
        // Counts code points by skipping UTF-8 continuation bytes, so "é", stored as C3 A9, is one
        // character and not two.
        if ((c & 0xC0) != 0x80) ++characters; // the JSON reader has checked the UTF-8 already
    }
    if (characters == 0) return "is empty";
    if (characters > kNicknameMax)
        return "has " + std::to_string(characters) + " characters, more than the " + std::to_string(kNicknameMax) +
               " the nickname field takes";
    return {};
}

} // namespace

SaveFile::Wardrobe SaveFile::Wardrobe::fromContent(const std::filesystem::path& contentDir) {
    const std::string name = "templates/managers/gameManager.json";
    try {
        // A missing file, broken JSON and an absent member all throw inside this block and come
        // out as one SaveError.
        const auto document = engine::ContentFile::parse(engine::ContentFile::read(contentDir / name, name), name);
        for (const auto& component : document.at("object").at("components"))
            if (component.value("type", "") == "GameManager")
                return {static_cast<int>(component.at("Skins").size()), static_cast<int>(component.at("Hats").size())};
    } catch (const std::exception& error) {
        throw SaveError("cannot read the wardrobe's size from the content (" + std::string(error.what()) + ")");
    }
    // Thrown outside the try block, so its text is not wrapped a second time.
    throw SaveError("cannot read the wardrobe's size from the content: " + name + " has no GameManager");
}

bool SaveFile::isText(const std::string& key) { return key == keys::Nickname; }

// With 5 skins and 3 hats this gives 1 + 11 + 5 + 3 = 20 keys.
std::vector<std::string> SaveFile::knownKeys(const Wardrobe& wardrobe) {
    std::vector<std::string> known{keys::Nickname};
    for (const IntEntry& entry : kIntEntries) known.emplace_back(entry.key);
    for (int i = 0; i < wardrobe.skins; ++i) known.push_back(keys::skin(i));
    for (int i = 0; i < wardrobe.hats; ++i) known.push_back(keys::hat(i));
    return known;
}

// Fixed keys are tried before the numbered families. With 5 skins, "Skin4" may be 0 or 1, "Skin7"
// is told how many skins there are, and "Skin07" is no family key and falls through to the last
// answer.
std::string SaveFile::problem(const std::string& key, const nlohmann::json& value, const Wardrobe& wardrobe) {
    if (isText(key)) return nicknameProblem(value);
    for (const IntEntry& entry : kIntEntries)
        if (key == entry.key) return intProblem(value, entry.min, upperBound(entry, wardrobe));
    const int skin = familyIndex(key, keys::SkinPrefix);
    if (skin >= 0 && skin < wardrobe.skins) return intProblem(value, 0, 1);
    const int hat = familyIndex(key, keys::HatPrefix);
    if (hat >= 0 && hat < wardrobe.hats) return intProblem(value, 0, 1);
    if (skin >= 0)
        return "is no skin: the game has " + std::to_string(wardrobe.skins) + " (Skin0 to Skin" +
               std::to_string(wardrobe.skins - 1) + ")";
    if (hat >= 0)
        return "is no hat: the game has " + std::to_string(wardrobe.hats) + " (Hat0 to Hat" +
               std::to_string(wardrobe.hats - 1) + ")";
    return "is not an entry the game stores";
}

// Hashes the compact dump of the parsed entries, whose keys are kept sorted, so neither the order
// nor the indentation in the file affects the result.
std::string SaveFile::checksum(const nlohmann::json& entries) {
    Fnv1a hash;
    hash.add(entries.dump());
    return hash.hex();
}

std::string SaveFile::write(const nlohmann::json& entries) {
    // The ordered type keeps the members in the order they are assigned, with the checksum last.
    nlohmann::ordered_json document;
    document["format"] = kFormat;
    document["version"] = kVersion;
    document["entries"] = entries;
    document["checksum"] = checksum(entries);
    return document.dump(2) + "\n";
}

nlohmann::json SaveFile::read(const std::string& text, const Wardrobe& wardrobe, const std::string& fileName) {
    const std::string prefix = "save file \"" + fileName + "\" ";
    nlohmann::json document;
    try {
        document = engine::JsonInput::parse(text);
    } catch (const std::exception& error) {
        throw SaveError(prefix + "is not a whole JSON document (cut short or broken): " + error.what());
    }
    if (!document.is_object()) throw SaveError(prefix + "is not a JSON object");
    // Unknown members are refused first, then missing ones, so the lookups below find all four.
    for (const auto& [member, value] : document.items())
        if (member != "format" && member != "version" && member != "entries" && member != "checksum")
            throw SaveError(prefix + "has the unknown member \"" + member + "\"");
    for (const char* member : {"format", "version", "entries", "checksum"})
        if (!document.contains(member)) throw SaveError(prefix + "has no \"" + member + "\"");
    if (document["format"] != kFormat)
        throw SaveError(prefix + "is not a Dash Arena save (\"format\" is " + document["format"].dump() + ")");
    if (document["version"] != kVersion)
        throw SaveError(prefix + "is of version " + document["version"].dump() + "; this build reads version " +
                        std::to_string(kVersion));
    const nlohmann::json& entries = document["entries"];
    if (!entries.is_object()) throw SaveError(prefix + "has \"entries\" that are not an object");
    // Checked before the entries, so an edited value is reported as a change to the file even when
    // it lies within its range. Only the entries are covered, not the format or version.
    if (!document["checksum"].is_string() || document["checksum"] != checksum(entries))
        throw SaveError(prefix + "does not match its checksum: it was changed or damaged after it was written");
    // Only entries that are present are checked: a key left out is no fault, and an empty object
    // passes.
    for (const auto& [key, value] : entries.items())
        if (std::string why = problem(key, value, wardrobe); !why.empty())
            throw SaveError(prefix + "entry \"" + key + "\" " + why);
    return entries;
}

} // namespace app
