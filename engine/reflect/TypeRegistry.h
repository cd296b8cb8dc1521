#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/TypeInfo.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace engine {

/// The one registry of component and behaviour classes. A class registers itself on first use with its
/// `kTypeName` and its static `describe(ClassBuilder<T>&)`; the loader, spawning, bindings, named messages and
/// the driver all read the same entries.
class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T> const TypeInfo& ensure() {
        if (const TypeInfo* known = find(std::type_index(typeid(T)))) return *known;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::string(T::kTypeName);
        info->isBehaviour = std::is_base_of_v<Behaviour, T>;
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // A step the class (or a base between it and Behaviour) overrides is named through that class.
            using EmptyStep = void (Behaviour::*)();
            info->hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), EmptyStep>;
            info->hasUpdate = !std::is_same_v<decltype(&T::update), EmptyStep>;
            info->hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), EmptyStep>;
        }
        info->size = sizeof(T);
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        ClassBuilder<T> builder(*info);
        T::describe(builder);
        return add(std::type_index(typeid(T)), std::move(info));
    }

    /// A new number for a class that component lookups ask about (an index into TypeInfo::isA).
    static std::size_t newLookupNumber();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo& of(const Component& component) const;
    std::vector<const TypeInfo*> all() const;

private:
    const TypeInfo& add(std::type_index type, std::unique_ptr<TypeInfo> info);
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

} // namespace engine
