#include "platform/gl/FontFiles.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <iostream>

namespace platform {

namespace {

// The fallback, the whole Simplified Chinese face with its kana and Hangul (scripts/web-fonts.py), lies
// beside the page and is fetched from its origin only when a text needs it: most players never type a
// character the packed fonts lack, and it is several times their size.
constexpr char kFallbackAddress[] = "fonts/fallback.otf";
constexpr char kFallbackFile[] = "/fonts/fallback.otf";

enum class Fallback { NotAsked, Coming, Here, Missing };
Fallback fallback = Fallback::NotAsked;

void fallbackArrived(emscripten_fetch_t* fetched) {
    fallback = Fallback::Missing;
    if (fetched->status == 200 && fetched->numBytes > 0) {
        std::ofstream out(kFallbackFile, std::ios::binary);
        out.write(fetched->data, static_cast<std::streamsize>(fetched->numBytes));
        if (out.flush()) fallback = Fallback::Here;
    }
    if (fallback == Fallback::Missing)
        std::cerr << "dash-arena: the fallback font " << kFallbackAddress << " could not be fetched (status "
                  << fetched->status << "): characters the packed fonts lack stay boxes\n";
    emscripten_fetch_close(fetched);
}

} // namespace

// The page packs these (scripts/web-fonts.py): the Latin, Cyrillic, Vietnamese and Arabic face, the Chinese
// one cut down to the characters the game shows, and the mathematical alphabets'.
std::vector<std::string> fontFiles() { return {"/fonts/latin.ttf", "/fonts/chinese.otf", "/fonts/maths.ttf"}; }

const char* fallbackFontFile() {
    if (fallback == Fallback::NotAsked) {
        fallback = Fallback::Coming;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = fallbackArrived;
        attr.onerror = fallbackArrived;
        emscripten_fetch(&attr, kFallbackAddress);
    }
    return fallback == Fallback::Here ? kFallbackFile : nullptr;
}

} // namespace platform
