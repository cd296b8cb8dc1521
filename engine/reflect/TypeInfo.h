#pragma once

#include "engine/reflect/Arg.h"
#include "engine/reflect/RefResolver.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

/// A reflected field: read and written as JSON, remapped when its object is copied.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<nlohmann::json(const Component&)> get;
    std::function<void(Component&, const nlohmann::json&, const RefResolver&)> set;
    /// Set only for fields that hold references.
    std::function<void(Component&, const RefRemap&)> remap;
};

/// A public operation callable by name, with no argument or one of ArgKind.
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> invoke;
};

/// Everything the registry knows of one component or behaviour class.
struct TypeInfo {
    std::string name;
    bool isBehaviour = false;
    /// Which per-frame steps a behaviour class has code of its own for; the frame calls no empty step.
    bool hasFixedUpdate = false;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    /// The size of an object of the class (what its storage is kept by).
    std::size_t size = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    /// Whether this class is (or derives from) a class a lookup asked for, by the class's lookup number
    /// (TypeRegistry::newLookupNumber): 0 not known yet, 1 yes, 2 no. Derived data: each answer is found by
    /// one dynamic_cast the first time and read from here after, so component lookups in a frame cost no casts.
    mutable std::vector<unsigned char> isA;

    const FieldInfo* field(std::string_view fieldName) const;
    /// The operation with that name; with several overloads, the one taking `kind` first.
    const OpInfo* op(std::string_view opName) const;
    const OpInfo* op(std::string_view opName, ArgKind kind) const;
};

} // namespace engine
