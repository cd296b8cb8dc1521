#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string_view>

namespace engine {
class GameObject;
class World;
} // namespace engine

/// The main camera's follow: eases towards a fixed offset above and behind `hero`, and changes its
/// orthographic view size gradually when asked to.
class CameraMovement : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "CameraMovement";
    static void describe(engine::ClassBuilder<CameraMovement>& b);

    static constexpr engine::Vec3 kOffset{0.0f, 30.0f, -15.0f};
    /// View size change per second.
    static constexpr float kZoomRate = 7.0f;

    float speed = 0.0f;
    engine::Ref<engine::GameObject> hero;
    float view = 0.0f;
    bool doview = false;
    float correct = 0.0f;

    void lateUpdate() override;

    /// Starts a view change: x the target view size, y the direction (+1 wider, -1 narrower).
    void SetFieldView(engine::Vec2 vec);

    /// The follow camera on the scene's main camera (the first active camera), or nullptr.
    static CameraMovement* onMainCamera(const engine::World& world);
};
