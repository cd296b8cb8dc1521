/*
 * Counts requests to the C allocator by defining its entry points and handing each request on to
 * glibc. Each entry point calls counted(), which raises a process-wide and a per-thread total and,
 * once stack storage exists, lets keepStack() record the caller. Recording needs
 * keepAllocationStacks() first and then a mark of zero or more. Only threads that called
 * keepAllocationStacks() record, which is why the stack bookkeeping has no locks.
 */
#include "bench/record/AllocationCount.h"

#include <execinfo.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <memory>

extern "C" {
// Calling malloc by its usual name from here would come straight back to the counting version and
// recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Constant-initialized, so it is ready for allocations made before any constructor has run.
std::atomic<long> allocations{0};
thread_local long threadAllocations = 0;

// Stacks are kept on the thread that asked for them, into storage taken once.
std::unique_ptr<bench::AllocationStack[]> stacks;
// Zero until storage is taken, which keeps counted() away from keepStack().
std::size_t stackCapacity = 0;
std::size_t stackCount = 0;
long currentMark = -1;
thread_local bool keepingHere = false;
thread_local bool insideBacktrace = false;

// backtrace may itself allocate and re-enter malloc, and the insideBacktrace flag stops that from
// recursing. When the storage is full, later stacks are dropped but still counted.
void keepStack() {
    if (!keepingHere || insideBacktrace || currentMark < 0 || stackCount == stackCapacity) return;
    insideBacktrace = true;
    bench::AllocationStack& s = stacks[stackCount++];
    s.mark = currentMark;
    s.depth = backtrace(s.calls, bench::AllocationStack::kDepth);
    insideBacktrace = false;
}

void counted() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    if (stackCapacity != 0) keepStack();
}
} // namespace

long bench::allocationCount() { return allocations.load(std::memory_order_relaxed); }
long bench::threadAllocationCount() { return threadAllocations; }

void bench::keepAllocationStacks(std::size_t capacity) {
    // The first backtrace loads the unwinder, which allocates: done here, before any stack is kept.
    void* warm[4];
    backtrace(warm, 4);
    stacks = std::make_unique<AllocationStack[]>(capacity);
    stackCount = 0;
    keepingHere = true;
    // Set last, so that on a first call the allocation of the array itself is not sent to
    // keepStack().
    stackCapacity = capacity;
}

void bench::markAllocations(long mark) { currentMark = mark; }

// Returns null with a count of zero before any storage is taken. The pointer holds until
// keepAllocationStacks() replaces the array.
const bench::AllocationStack* bench::allocationStacks(std::size_t& count) {
    count = stackCount;
    return stacks.get();
}

// The counting entry points; glibc lets a program define them and finds its own under __libc_*.
extern "C" {
void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}
// Counts as one allocation even when the block is resized in place.
void* realloc(void* p, std::size_t size) {
    counted();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    counted();
    void* p = __libc_memalign(alignment, size);
    // A null result for zero bytes is not an error. Failure is reported by the return value, and
    // *out is then left untouched.
    if (!p && size != 0) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}
