#pragma once

#include "platform/files/DataFile.h"

#include <filesystem>
#include <optional>

namespace platform {

/// The numbered screenshots of a data folder, "screenshot-<n>.png". Each new one is numbered after the
/// highest one present, and created exclusively: it never replaces an earlier one (of this launch, of an
/// earlier one or of another game on the same folder) and never writes through a link.
class ScreenshotSeries {
public:
    explicit ScreenshotSeries(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// Creates the next screenshot's file, skipping numbers taken meanwhile.
    /// Throws std::system_error naming the file when none can be made.
    DataFile next() const;

    /// n for "screenshot-<n>.png", nullopt for any other name.
    static std::optional<long long> numberOf(const std::filesystem::path& name);

private:
    long long highestPresent() const;

    std::filesystem::path folder_;
};

} // namespace platform
