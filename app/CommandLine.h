#pragma once

#include <iosfwd>

namespace app {

/// The dash-arena command line: the options common to every front end and the subcommands.
/// Without a subcommand it prints the help.
class CommandLine {
public:
    /// The exit status of `play` when no window can open (no display): the caller may fall back to `drive`.
    static constexpr int kNoWindow = 3;

    /// Runs the program with these arguments; returns the exit status. Answers and help go to `out`,
    /// usage errors to `err`; `in` feeds the driver. When `out` is a terminal, `sim` shows its progress
    /// line there.
    static int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                   bool outIsTerminal = false);
};

} // namespace app
