#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace app {

/// One line on a terminal that tells how far a run has got: each update rewrites it in place after a
/// carriage return, and clear() blanks it so that what is printed next starts on a clean line. It
/// writes only when the whole second shown changes, and builds no text in between.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& terminal) : terminal_(terminal) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    /// What the line names from now on ("game 2/5, scene \"1\""); shown with the next update.
    void begin(std::string label);
    /// Shows the label and the game seconds, as "game 2/5, scene \"1\": 34 s".
    void update(double seconds);
    /// Blanks the line and puts the cursor back at its start; nothing when nothing is shown.
    void clear();

private:
    std::ostream& terminal_;
    std::string label_;
    long shown_ = -1;
    std::size_t width_ = 0;
};

} // namespace app
