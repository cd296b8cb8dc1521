#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

/// A turn about one axis. A turn of exactly +0 is the identity, bit for bit what its sine and cosine
/// give, so those are not taken: a heading has no x or z angle.
Quat turnAbout(float radians, const Vec3& axis) {
    if (radians == 0.0f && !std::signbit(radians)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(radians, axis);
}

float wrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w == 0.0f ? 0.0f : w; // no -0 in reports
}

/// Near a pole of the x angle the y angle is read from other entries of the rotation matrix.
bool nearPole(float sinX) { return !(std::fabs(sinX) < 0.9999f); }

float yawRadians(const glm::mat3& m, bool pole) {
    return pole ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
}

} // namespace

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = turnAbout(r.x, Vec3(1, 0, 0));
    const Quat qy = turnAbout(r.y, Vec3(0, 1, 0));
    const Quat qz = turnAbout(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sinX = -m[2][1];
    const bool pole = nearPole(sinX);
    const float y = yawRadians(m, pole);
    float x, z;
    if (!pole) {
        x = std::asin(sinX);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

float yawFromQuat(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    return wrapDegrees(glm::degrees(yawRadians(m, nearPole(-m[2][1]))));
}

} // namespace engine
