/*
 * Turns the kept stacks into a text report. Stacks accepted by the caller's test are grouped by
 * their raw addresses, sorted by count and only then resolved to names, so the slow symbol lookup
 * runs once per distinct stack instead of once per allocation. readable() shortens each symbol for
 * printing.
 */
#include "bench/record/AllocationReport.h"

#include "bench/record/AllocationCount.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace bench {

namespace {

// The allocator's own frames at the top of every stack: the stack keeper and the counting entry point.
constexpr int kOwnFrames = 2;

/// "binary(_ZN3fooEv+0x12) [0x...]" as "foo() +0x12".
std::string readable(const char* symbol) {
    const std::string text = symbol;
    // Searching from npos finds nothing, so a missing parenthesis carries through to the test
    // below.
    const auto open = text.find('('), plus = text.find('+', open), close = text.find(')', open);
    // A symbol without a name, such as "binary(+0x12) [0x...]", has its plus right after the
    // parenthesis and is returned whole.
    if (open == std::string::npos || plus == std::string::npos || close == std::string::npos || plus == open + 1)
        return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. It rejects plain C
    // names, which are then printed as they are: "main +0x12".
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && name ? std::string(name.get()) : mangled) + " " + text.substr(plus, close - plus);
}

} // namespace

void printAllocationStacks(std::FILE* out, const std::string& title, const std::function<bool(long)>& take) {
    std::size_t count = 0;
    const AllocationStack* stacks = allocationStacks(count);
    // Keyed by return addresses, so two calls from different places in one function count as
    // different stacks.
    std::map<std::vector<void*>, long> distinct;
    long total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const AllocationStack& s = stacks[i];
        if (!take(s.mark)) continue;
        // The minimum keeps the range valid for a very shallow stack: a depth of 1 gives an empty
        // key, a depth of 5 keeps three calls.
        const int from = std::min(kOwnFrames, s.depth);
        ++distinct[std::vector<void*>(s.calls + from, s.calls + s.depth)];
        ++total;
    }
    // Points at the map's keys instead of copying them, so the map must stay alive and keep its
    // entries until printing is done.
    std::vector<std::pair<long, const std::vector<void*>*>> order;
    for (const auto& [calls, n] : distinct) order.emplace_back(n, &calls);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(out, "\n%s: %ld allocations, %zu distinct stacks\n", title.c_str(), total, order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto& calls = *order[k].second;
        std::fprintf(out, "  %ld x\n", order[k].first);
        // backtrace_symbols puts the array and its strings in one block, so a single free releases
        // both. It returns null on failure, and each call is then printed as "?".
        std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(calls.data(), static_cast<int>(calls.size())),
                                                      std::free);
        for (std::size_t c = 0; c < calls.size(); ++c) {
            const std::string call = names ? readable(names.get()[c]) : "?";
            // What lies below the recorder's frame is the same for every stack.
            if (call.rfind("bench::FrameRecorder::frame", 0) == 0) break;
            std::fprintf(out, "      %s\n", call.c_str());
        }
    }
}

} // namespace bench
