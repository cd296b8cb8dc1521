/*
 * Reads the calling thread's processor clock and turns two readings into a span, less the average
 * cost of a reading.
 */
#include "bench/record/ThreadClock.h"

#include <algorithm>
#include <ctime>

namespace bench {

double ThreadClock::now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ThreadClock::readingCost() {
    static const double cost = [] {
        constexpr int kReadings = 10000;
        const double start = now();
        for (int i = 0; i < kReadings; ++i) now();
        // From the first reading to the last lie 10001 steps: the loop's 10000 and the closing
        // one.
        return (now() - start) / (kReadings + 1);
    }();
    return cost;
}

// A span shorter than the average reading cost would come out negative, hence the floor at zero.
double ThreadClock::span(double from, double to) { return std::max(0.0, to - from - readingCost()); }

} // namespace bench
