#include "platform/gl/AnimatorPose.h"

#include "engine/components/Animator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace platform {

bool AnimatorPose::stunned(const engine::Animator& animator) { return animator.enabled() && animator.getBool("Stun"); }

glm::mat4 AnimatorPose::matrix(const engine::Animator& animator, float time) {
    glm::mat4 m(1.0f);
    if (!animator.enabled()) return m;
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
        const float step = std::sin(t * 14.0f);
        m = glm::translate(m, glm::vec3(0.0f, 0.15f * std::abs(step), 0.0f));
        m = glm::rotate(m, glm::radians(8.0f), glm::vec3(1, 0, 0));
        return glm::rotate(m, glm::radians(7.0f * step), glm::vec3(0, 0, 1));
    }
    // Idle: a slow breath, so a living fighter never looks frozen.
    return glm::scale(m, glm::vec3(1.0f, 1.0f + 0.02f * std::sin(t * 3.0f), 1.0f));
}

} // namespace platform
