#pragma once

#include <string>

namespace engine {

/// The device's language as a lower-case ISO 639-1 code ("ru", "fr", "en", ...), or empty when unknown;
/// "C" asks for every text as written (Translations::kAsWritten).
class SystemLanguage {
public:
    virtual ~SystemLanguage() = default;
    virtual std::string code() const = 0;
};

} // namespace engine
