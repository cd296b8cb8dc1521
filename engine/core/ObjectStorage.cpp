/*
 * Recycles object memory through per-thread lists of free blocks, one list for each 16-byte size
 * class. allocate pops a block from the list of its class, release pushes it back, and reserve
 * fills a list ahead of need. All of them ask kept first, so a size the lists do not take goes to
 * the heap both ways.
 */
#include "engine/core/ObjectStorage.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 4096;  // bigger objects come from the heap each time
constexpr std::size_t kMostKept = 4096; // blocks of one size kept at most; the rest go back to the heap
constexpr std::size_t kClasses = kLargest / kGrain;

// Rounds up to whole grains, counted from 0: 1 to 16 bytes give 0, 40 bytes give 2 (a 48-byte
// block), 4096 give 255. Size 0 would wrap around, so kept refuses it.
std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// Objects that outlive the thread's lists (a static one destroyed at exit) go straight back to the heap.
thread_local bool listsGone = false;

struct FreeBlocks {
    std::array<std::vector<void*>, kClasses> bySize;
    ~FreeBlocks() {
        listsGone = true;
        for (auto& list : bySize)
            for (void* block : list) ::operator delete(block);
    }
};

FreeBlocks& freeBlocks() {
    thread_local FreeBlocks blocks;
    return blocks;
}

bool kept(std::size_t size) { return kKeepBlocks && !listsGone && size > 0 && size <= kLargest; }

} // namespace

void* ObjectStorage::allocate(std::size_t size) {
    if (!kept(size)) return ::operator new(size);
    auto& list = freeBlocks().bySize[classOf(size)];
    if (list.empty()) return ::operator new((classOf(size) + 1) * kGrain);
    void* block = list.back();
    list.pop_back();
    return block;
}

// The size must fall in the class it was allocated with, or a later allocate would hand out a
// block too small.
void ObjectStorage::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kept(size)) {
        ::operator delete(block);
        return;
    }
    auto& list = freeBlocks().bySize[classOf(size)];
    if (list.size() >= kMostKept) {
        ::operator delete(block);
        return;
    }
    try {
        list.push_back(block);
    } catch (const std::bad_alloc&) { ::operator delete(block); }
}

void ObjectStorage::reserve(std::size_t size, std::size_t count) {
    if (!kept(size)) return;
    auto& list = freeBlocks().bySize[classOf(size)];
    const std::size_t target = std::min(kMostKept, list.size() + count);
    // With the room taken first, push_back cannot throw and lose a block just obtained.
    list.reserve(target);
    while (list.size() < target) list.push_back(::operator new((classOf(size) + 1) * kGrain));
}

std::size_t ObjectStorage::available(std::size_t size) {
    return kept(size) ? freeBlocks().bySize[classOf(size)].size() : 0;
}

bool ObjectStorage::keepsBlocks() { return kKeepBlocks; }

} // namespace engine
