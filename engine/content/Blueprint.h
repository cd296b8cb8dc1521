#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FieldInfo;
struct TypeInfo;

/// One object of a content file with its subtree, after templates, bases and overrides are applied,
/// but before any prototype exists: what the builder turns into objects.
struct Blueprint {
    /// A field value as written, with where it was written, so references resolve in the scope of
    /// their own file.
    struct Field {
        const FieldInfo* info = nullptr;
        nlohmann::json value;
        /// The file the value was written in.
        std::string file;
        /// Levels from the object carrying the field up to the root its paths start from, or
        /// kScenePaths when its paths start at a scene's root objects.
        int scopeUp = 0;
    };
    static constexpr int kScenePaths = -1;

    struct Component {
        const TypeInfo* type = nullptr;
        std::optional<bool> enabled;
        std::vector<Field> fields;
    };

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    /// Euler angles in degrees.
    Vec3 rotation{0.0f};
    Vec3 scale{1.0f};
    std::vector<Component> components;
    std::vector<Blueprint> children;
};

} // namespace engine
