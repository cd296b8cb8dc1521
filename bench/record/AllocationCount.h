#pragma once

namespace bench {

/// Heap allocations made by the whole process so far (every malloc, calloc, realloc and aligned
/// allocation, so operator new, Bullet's and SQLite's allocators all count). The benchmark binary replaces
/// the C allocator's entry points with counting ones that hand on to glibc's own.
long allocationCount();

} // namespace bench
