/*
 * Takes bytes straight from the stream's buffer until a line break or the end of input, and drops
 * the text once it passes the limit while still consuming the rest, so the next call starts on a
 * fresh line.
 */
#include "app/RequestLineReader.h"

#include <istream>
#include <streambuf>

namespace app {

RequestLineReader::Result RequestLineReader::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    using Traits = std::streambuf::traits_type;
    bool any = false, tooLong = false;
    for (Traits::int_type c = buffer->sbumpc();; c = buffer->sbumpc()) {
        if (Traits::eq_int_type(c, Traits::eof())) {
            in_.setstate(std::ios::eofbit);
            // A last line without a line break is still returned; End follows on the next call.
            if (!any) return Result::End;
            break;
        }
        any = true;
        const char ch = Traits::to_char_type(c);
        if (ch == '\n') break;
        if (tooLong) continue;
        // One byte over the bound may be the carriage return of a line of exactly the bound.
        if (line.size() > limit_ || (line.size() == limit_ && ch != '\r')) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line.push_back(ch);
    }
    // With a limit of 4, "abcd" plus a carriage return is held as 5 bytes and trimmed to 4 here.
    if (!tooLong && !line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong) {
        line.clear();
        return Result::TooLong;
    }
    return Result::Line;
}

} // namespace app
