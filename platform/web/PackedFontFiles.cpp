#include "platform/gl/FontFiles.h"

namespace platform {

// The page packs these (scripts/web-fonts.py): the Latin, Cyrillic, Vietnamese and Arabic face, the Chinese
// one cut down to the characters the game shows, and the mathematical alphabets'.
std::vector<std::string> fontFiles() { return {"/fonts/latin.ttf", "/fonts/chinese.otf", "/fonts/maths.ttf"}; }

} // namespace platform
