#pragma once

#include "engine/core/EngineObject.h"

#include <type_traits>

namespace engine {

/// Looks an identity up in a world's slot table: the live object, or nullptr when it is gone.
EngineObject* resolveInWorld(const World* world, ObjectId id);

/// A handle to a scene object or component that tells when its target has been destroyed.
/// Never dangles: a destroyed target reads as nullptr from the end of the frame it was destroyed in.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other) {
        assign(other.get());
    }

    T* get() const {
        if (id_.isNone()) return nullptr;
        return static_cast<T*>(resolveInWorld(world_, id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_ && a.world_ == b.world_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void assign(T* target) {
        if (target && target->hasWorld()) {
            world_ = &target->world();
            id_ = target->id();
        } else {
            world_ = nullptr;
            id_ = {};
        }
    }
    const World* world_ = nullptr;
    ObjectId id_;
};

} // namespace engine
