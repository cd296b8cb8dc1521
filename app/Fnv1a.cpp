/*
 * Prints the hash with leading zeros, so 255 becomes 00000000000000ff.
 */
#include "app/Fnv1a.h"

#include <cstdio>

namespace app {

std::string Fnv1a::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
}

} // namespace app
