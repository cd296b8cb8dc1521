#include "platform/gl/AnimatorPose.h"

#include "engine/components/Animator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace platform {

namespace {

constexpr float kStride = 14.0f; // radians of the step cycle a second at speed 1

} // namespace

bool AnimatorPose::stunned(const engine::Animator& animator) { return animator.enabled() && animator.getBool("Stun"); }

AnimatorPose::Limb AnimatorPose::limbNamed(std::string_view name) {
    if (name == "LegL") return Limb::LeftLeg;
    if (name == "LegR") return Limb::RightLeg;
    if (name == "ArmL") return Limb::LeftArm;
    if (name == "ArmR") return Limb::RightArm;
    return Limb::None;
}

glm::mat4 AnimatorPose::matrix(const engine::Animator& animator, float time) {
    glm::mat4 m(1.0f);
    const float t = time * animator.speed;
    if (animator.getBool("Stun")) {
        m = glm::rotate(m, glm::radians(25.0f * std::sin(t * 18.0f)), glm::vec3(0, 1, 0));
        return glm::rotate(m, glm::radians(10.0f * std::sin(t * 11.0f)), glm::vec3(0, 0, 1));
    }
    if (animator.getBool("Attack")) {
        m = glm::rotate(m, glm::radians(25.0f), glm::vec3(1, 0, 0));
        return glm::scale(m, glm::vec3(0.9f, 0.9f, 1.25f));
    }
    if (animator.getBool("Run")) {
        const float step = std::sin(t * kStride);
        m = glm::translate(m, glm::vec3(0.0f, 0.15f * std::abs(step), 0.0f));
        m = glm::rotate(m, glm::radians(8.0f), glm::vec3(1, 0, 0));
        return glm::rotate(m, glm::radians(7.0f * step), glm::vec3(0, 0, 1));
    }
    // Idle: a slow breath, so a living fighter never looks frozen.
    return glm::scale(m, glm::vec3(1.0f, 1.0f + 0.02f * std::sin(t * 3.0f), 1.0f));
}

glm::mat4 AnimatorPose::limb(const engine::Animator& animator, Limb limb, const glm::vec3& pivot, float time) {
    if (limb == Limb::None) return glm::mat4(1.0f);
    const float t = time * animator.speed;
    const bool arm = limb == Limb::LeftArm || limb == Limb::RightArm;
    const float side = (limb == Limb::LeftLeg || limb == Limb::RightArm) ? 1.0f : -1.0f; // opposite arm and leg
    float forward = 0.0f, outward = 0.0f; // degrees about the X axis (+ swings the end forward) and Z
    if (animator.getBool("Stun")) {
        forward = arm ? -150.0f + 25.0f * std::sin(t * 20.0f + side) : 10.0f * std::sin(t * 9.0f + side);
        outward = arm ? 20.0f : 0.0f;
    } else if (animator.getBool("Attack")) {
        forward = arm ? -70.0f : -25.0f; // arms swept back, legs trailing the lunge
    } else if (animator.getBool("Run")) {
        forward = side * (arm ? 40.0f : 35.0f) * std::sin(t * kStride);
    } else if (arm) {
        forward = 4.0f * std::sin(t * 3.0f);
        outward = 4.0f;
    }
    const bool left = limb == Limb::LeftLeg || limb == Limb::LeftArm;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
    // The limb hangs down from the pivot: turning its lower end forward (+Z) is a negative turn about X.
    m = glm::rotate(m, glm::radians(-forward), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(left ? -outward : outward), glm::vec3(0, 0, 1));
    return glm::translate(m, -pivot);
}

} // namespace platform
