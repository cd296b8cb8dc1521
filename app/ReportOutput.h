#pragma once

// How sim's runs end: the report as text or as one JSON document, and the exit status.

#include <nlohmann/json.hpp>

#include <exception>
#include <ostream>
#include <type_traits>

namespace app {

/// Runs `run` (it answers a report with printText and toJson) and prints the report on `out`, as text or as
/// one JSON line. The exit status: 1 when the run failed (its error on `err`), 2 when `capped(report)` (a game
/// stopped at the time cap), else 0.
template <class Run, class Capped>
int printReport(const Run& run, const Capped& capped, bool json, std::ostream& out, std::ostream& err) {
    std::invoke_result_t<const Run&> report;
    try {
        report = run();
    } catch (const std::exception& error) {
        err << "dash-arena sim: " << error.what() << '\n';
        return 1;
    }
    if (json) out << report.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    else report.printText(out);
    return capped(report) ? 2 : 0;
}

} // namespace app
