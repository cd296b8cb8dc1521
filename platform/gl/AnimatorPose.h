#pragma once

#include <glm/mat4x4.hpp>

namespace engine {
class Animator;
}

namespace platform {

/// What an animation controller's flags look like on the model it moves, as an extra local pose of the
/// controller's object: "Run" bobs and sways, "Attack" (the dash) leans forward and stretches, "Stun"
/// wobbles. A disabled controller holds the pose still (a frozen fighter at the end of a match).
class AnimatorPose {
public:
    /// `time` is game time in seconds; the controller's speed scales it.
    static glm::mat4 matrix(const engine::Animator& animator, float time);
    /// True when the controller shows the stunned state (stars are drawn over it).
    static bool stunned(const engine::Animator& animator);
};

} // namespace platform
