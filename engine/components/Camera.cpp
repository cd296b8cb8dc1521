/*
 * Reflects the camera's projection settings and background colour, so content can set them by
 * name.
 */
#include "engine/components/Camera.h"

namespace engine {

void Camera::describe(ClassBuilder<Camera>& b) {
    b.field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("backgroundColor", &Camera::backgroundColor);
}

} // namespace engine
