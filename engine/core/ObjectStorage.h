#pragma once

#include <cstddef>

namespace engine {

/// Where scene objects and components live: blocks of each size, kept when an object goes and handed to
/// the next object of that size, so a spawn of a template seen before takes no memory from the heap. An
/// object made in a kept block is built by its own constructor like any other: only the memory is old.
/// The blocks belong to the thread that freed them. In a build with the address sanitizer every block comes
/// from the heap and goes back to it (and the world keeps no shells of gone objects), so a use after
/// destruction is still caught.
class ObjectStorage {
public:
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;
    /// Keeps `count` more free blocks of `size` bytes ready (warming before a match's spawns).
    static void reserve(std::size_t size, std::size_t count);
    /// Free blocks of `size` bytes kept on this thread.
    static std::size_t available(std::size_t size);
    /// False in a build with the address sanitizer, where nothing of a gone object's storage is reused.
    static bool keepsBlocks();
};

} // namespace engine
