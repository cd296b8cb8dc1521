/*
 * Each late update moves the camera a fraction of the way to the hero and, while doview is set,
 * steps the view size until it passes the target. SetFieldView only stores the request, so a new
 * call replaces a change still running.
 */
#include "fighter/CameraMovement.h"

#include "engine/components/Camera.h"
#include "engine/core/World.h"

#include <algorithm>

void CameraMovement::describe(engine::ClassBuilder<CameraMovement>& b) {
    b.field("speed", &CameraMovement::speed)
        .field("hero", &CameraMovement::hero)
        .field("view", &CameraMovement::view)
        .field("doview", &CameraMovement::doview)
        .field("correct", &CameraMovement::correct)
        .op("SetFieldView", &CameraMovement::SetFieldView);
}

void CameraMovement::lateUpdate() {
    const float frameTime = world().time().deltaTime();
    if (engine::GameObject* target = hero.get()) {
        const engine::Vec3 from = transform().position();
        const engine::Vec3 to = target->transform().position() + kOffset;
        // At speed 5 and a 0.02 s frame, t is 0.1: a tenth of the gap closes. The clamp stops a
        // long frame from overshooting.
        const float t = std::clamp(frameTime * speed, 0.0f, 1.0f);
        transform().setPosition(from + (to - from) * t);
    }
    if (!doview) return;
    auto* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return;
    camera->orthographicSize += frameTime * correct * kZoomRate;
    const bool passed = correct == 1.0f ? camera->orthographicSize > view : camera->orthographicSize < view;
    if (passed) {
        // The last step may overshoot, so the size is set to the exact target.
        camera->orthographicSize = view;
        doview = false;
    }
}

void CameraMovement::SetFieldView(engine::Vec2 vec) {
    view = vec.x;
    correct = vec.y;
    doview = true;
}

CameraMovement* CameraMovement::onMainCamera(const engine::World& world) {
    const auto* camera = world.findObjectOfType<engine::Camera>();
    return camera ? camera->gameObject().getComponent<CameraMovement>() : nullptr;
}
