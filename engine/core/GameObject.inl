#pragma once
// Template members of GameObject; included at the end of GameObject.h.

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Whether `c` is a T or derives from one: one dynamic_cast per class of component the first time, the
/// registered type's kept answer after.
template <class T> bool isComponent(const Component& c) {
    static const std::size_t number = TypeRegistry::newLookupNumber();
    std::vector<unsigned char>& known = c.type().isA;
    if (number < known.size() && known[number] != 0) return known[number] == 1;
    const bool yes = dynamic_cast<const T*>(&c) != nullptr;
    if (number >= known.size()) known.resize(number + 1, 0);
    known[number] = yes ? 1 : 2;
    return yes;
}

/// `c` as a T, or nullptr when it is none.
template <class T> T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return c && isComponent<T>(*c) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}

template <class T> T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    TypeRegistry::global().ensure<T>();
    return static_cast<T*>(&addComponent(std::make_unique<T>()));
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy() && !prototype_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (GameObject* child : transform_.children())
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform().parent())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace engine
