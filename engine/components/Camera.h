#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {

/// The camera of a scene; the main camera looks down on the arena with an orthographic view.
class Camera : public Component {
public:
    static constexpr std::string_view kTypeName = "Camera";
    static void describe(ClassBuilder<Camera>& b);

    bool orthographic = true;
    float orthographicSize = 10.0f; ///< half the view height in world units
    float fieldOfView = 60.0f;      ///< degrees, for a perspective view
    Color backgroundColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
};

} // namespace engine
