#pragma once

#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace app {

/// What the driver's `object` command tells of a scene object.
class ObjectReport {
public:
    /// exists, active, tag, layer (its name, or its number when unnamed), position, local_position,
    /// local_scale, euler (world, degrees), parent (name or null), children (names), components (type
    /// names, in order), enabled (per component type; the first of a type), and where the object has them:
    /// text (text label, 3D text or input field), color (image or sprite renderer), interactable (button).
    static nlohmann::json describe(const engine::GameObject& object);
    /// The answer for a name that leads nowhere.
    static nlohmann::json missing();
};

} // namespace app
