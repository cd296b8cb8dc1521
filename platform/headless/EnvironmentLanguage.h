#pragma once

#include "engine/services/SystemLanguage.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The system language of a desktop: a language given on the command line, else the first usable one of
/// the environment variables LANGUAGE (a colon-separated list, searched in order), LC_ALL, LC_MESSAGES and
/// LANG. Values that name no language ("", "C", "POSIX", "C.UTF-8") are skipped. The code is the lower-case
/// 2- or 3-letter language part ("pt_BR.UTF-8" and "pt-BR" give "pt"); empty when nothing names one.
/// Only a language given as exactly "C" is "C": the texts as written, untranslated. Decided once, when made.
class EnvironmentLanguage : public engine::SystemLanguage {
public:
    /// Reads one environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    /// `forced` (from --lang) wins when not empty; it throws std::invalid_argument naming the value when
    /// it does not start with a language code.
    explicit EnvironmentLanguage(const std::string& forced = {}, const Environment& environment = processEnvironment);

    static constexpr const char* kAsWritten = "C";

    std::string code() const override { return code_; }

    /// The language code of a locale name, or empty when it names none.
    static std::string languageOf(std::string_view locale);
    /// The process's own environment.
    static std::optional<std::string> processEnvironment(const std::string& name);

private:
    static std::string fromEnvironment(const Environment& environment);

    std::string code_;
};

} // namespace platform
