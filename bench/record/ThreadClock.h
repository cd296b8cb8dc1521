#pragma once

namespace bench {

/// Processor time this thread has used, in seconds. Unlike wall time it does not count the time the thread
/// waits for a processor, so on a machine busy with other work it stays close to what the code costs.
class ThreadClock {
public:
    static double now();
    /// What one reading costs, measured once; a timed span of two readings has it taken out.
    static double readingCost();
    /// Seconds between two readings, the readings' own cost taken out.
    static double span(double from, double to);
};

} // namespace bench
