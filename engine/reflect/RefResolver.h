#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class EngineObject;

/// Turns the JSON form of an object reference into the object: a path inside a scene file, a template
/// name, or an object name for the driver. Throws FieldError when it leads nowhere; null JSON gives nullptr.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual GameObject* resolve(const nlohmann::json& value) const = 0;
};

/// Maps objects and components of a copied subtree to their copies; anything else maps to itself.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual EngineObject* map(EngineObject* original) const = 0;
};

} // namespace engine
