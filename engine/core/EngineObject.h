#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/ObjectStorage.h"

#include <new>

namespace engine {

class World;

/// What scene objects and components share: an identity in one world's slot table.
class EngineObject {
public:
    EngineObject() = default;
    // A copy is a new thing: it gets its own identity when the world registers it.
    EngineObject(const EngineObject&) : EngineObject() {}
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() = default;

    // Scene objects and components live in blocks kept for the next object of their size.
    static void* operator new(std::size_t size) { return ObjectStorage::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectStorage::release(block, size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* block, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }
    bool hasWorld() const { return world_ != nullptr; }
    /// Marked for destruction; it goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    World* world_ = nullptr;
    ObjectId id_;
    bool destroyPending_ = false;
};

} // namespace engine
