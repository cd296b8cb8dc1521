/*
 * Prints each figure as it arrives and appends the same figure to a JSON array, so the console and
 * the kept record share one order.
 */
#include "bench/record/ResultTable.h"

#include <cstdio>

namespace bench {

void ResultTable::row(const std::string& figure, double value, const std::string& unit, const std::string& target,
                      int met) {
    char text[64];
    // Rounded for the console only: 1234.56 with unit ms prints as "1235 ms", while the JSON keeps
    // 1234.56. Text past 63 characters is cut.
    std::snprintf(text, sizeof text, "%.4g %s", value, unit.c_str());
    std::printf("  %-56s %-16s %-16s %s\n", figure.c_str(), text, target.c_str(),
                met < 0 ? "" : (met ? "met" : "NOT MET"));
    std::fflush(stdout);
    json_.push_back({{"figure", figure}, {"value", value}, {"unit", unit}, {"target", target}});
    // A figure without a target gets no "met" key at all, rather than a false one.
    if (met >= 0) json_.back()["met"] = met == 1;
}

void ResultTable::heading(const std::string& text) {
    std::printf("\n%s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace bench
