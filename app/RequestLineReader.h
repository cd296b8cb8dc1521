#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace app {

/// Reads the driver's request lines from a stream, at most `limit` bytes a line (the line break and a
/// carriage return before it not counted). A longer line is passed over to its end without being kept, so
/// one huge line costs no more memory than the bound.
class RequestLineReader {
public:
    static constexpr std::size_t kDefaultLimit = 16 * 1024 * 1024; ///< 16 MiB

    enum class Result {
        Line,    ///< `line` holds the next line
        TooLong, ///< the next line was longer than the limit and has been passed over
        End,     ///< no more input
    };

    explicit RequestLineReader(std::istream& in, std::size_t limit = kDefaultLimit) : in_(in), limit_(limit) {}

    Result next(std::string& line);
    std::size_t limit() const { return limit_; }

private:
    std::istream& in_;
    std::size_t limit_;
};

} // namespace app
