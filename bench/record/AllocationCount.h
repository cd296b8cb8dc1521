#pragma once

#include <cstddef>

namespace bench {

/// Heap allocations made by the whole process so far (every malloc, calloc, realloc and aligned
/// allocation, so operator new, Bullet's and SQLite's allocators all count). The benchmark binary replaces
/// the C allocator's entry points with counting ones that hand on to glibc's own.
long allocationCount();
/// The allocations the calling thread has made so far: a frame's own, without those of threads that run
/// beside it (an HTTP request's transfer).
long threadAllocationCount();

/// One allocation's call stack, taken while stacks are kept, with the mark set when it was made.
struct AllocationStack {
    static constexpr int kDepth = 24;
    long mark = 0;
    int depth = 0;
    void* calls[kDepth] = {};
};

/// Keeps the call stack of every allocation made while the mark is not negative, up to `capacity` of them,
/// in storage taken here (so keeping them allocates nothing). For finding what allocates; it slows every
/// allocation down, so figures of a run that keeps stacks are not the record.
void keepAllocationStacks(std::size_t capacity);
/// Tags the allocations that follow, such as with the frame's index; a negative mark keeps none.
void markAllocations(long mark);
/// The stacks kept so far, oldest first.
const AllocationStack* allocationStacks(std::size_t& count);

} // namespace bench
