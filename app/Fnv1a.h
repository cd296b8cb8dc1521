#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

/// The FNV-1a 64-bit hash, fed piece by piece: finds a damaged or hand-edited file and tells two runs or two
/// content folders apart. It guards nothing secret.
class Fnv1a {
public:
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    void add(const void* bytes, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= at[i];
            value_ *= 1099511628211ull;
        }
    }
    std::uint64_t value() const { return value_; }
    /// The value as 16 lower-case hex digits.
    std::string hex() const;

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

} // namespace app
