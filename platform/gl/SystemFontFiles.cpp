#include "platform/gl/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform {

namespace {

/// What fontconfig is asked for, in order of preference: a Latin, Cyrillic and Vietnamese face first, then
/// faces for Chinese and Arabic.
constexpr const char* kPatterns[] = {
    "DejaVu Sans:style=Book",
    "sans-serif:lang=ru",
    "sans-serif:lang=vi",
    "sans-serif:lang=zh-cn",
    "sans-serif:lang=ar",
    // Fraktur, script and double-struck letters of the mathematical alphabets, as nicknames use them.
    "DejaVu Math TeX Gyre",
};

} // namespace

const char* fallbackFontFile() { return nullptr; }

std::vector<std::string> fontFiles() {
    std::vector<std::string> files;
    // A configuration of its own, freed at the end, rather than fontconfig's process-wide one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return files;
    for (const char* text : kPatterns) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(text));
        if (!pattern) continue;
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            const std::string name(reinterpret_cast<const char*>(file));
            if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return files;
}

} // namespace platform
