#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
/// Colour as red, green, blue, alpha in [0, 1].
using Color = glm::vec4;

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as a top-down game expects.
Quat quatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), that rebuild the rotation with quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);
/// eulerFromQuat(q).y, bit for bit, without the other two angles: a heading read every physics step.
float yawFromQuat(const Quat& q);

} // namespace engine
