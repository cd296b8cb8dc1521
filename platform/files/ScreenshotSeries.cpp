#include "platform/files/ScreenshotSeries.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kPrefix = "screenshot-";
constexpr std::string_view kSuffix = ".png";
// A name taken between the folder's listing and the create moves the number on; this many in a row means
// something else is wrong (a folder full of planted names), and the last error says what.
constexpr int kAttempts = 100;

std::filesystem::path fileName(long long n) { return std::string(kPrefix) + std::to_string(n) + std::string(kSuffix); }

} // namespace

std::optional<long long> ScreenshotSeries::numberOf(const std::filesystem::path& name) {
    const std::string text = name.filename().string();
    if (text.size() <= kPrefix.size() + kSuffix.size() || !text.starts_with(kPrefix) || !text.ends_with(kSuffix))
        return std::nullopt;
    const char* first = text.data() + kPrefix.size();
    const char* last = text.data() + text.size() - kSuffix.size();
    long long n = 0;
    const auto [end, error] = std::from_chars(first, last, n);
    if (error != std::errc() || end != last || n < 0) return std::nullopt;
    return n;
}

long long ScreenshotSeries::highestPresent() const {
    long long highest = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
        if (const auto n = numberOf(it->path().filename()); n && *n > highest) highest = *n;
    return highest;
}

DataFile ScreenshotSeries::next() const {
    long long n = highestPresent();
    for (int attempt = 1;; ++attempt) {
        if (n == std::numeric_limits<long long>::max())
            throw std::system_error(EEXIST, std::generic_category(),
                                    "no screenshot number left in " + folder_.string());
        ++n;
        try {
            return DataFile::createNew(folder_ / fileName(n));
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::file_exists || attempt == kAttempts) throw;
        }
    }
}

} // namespace platform
