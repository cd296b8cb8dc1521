#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class Animator;
}

namespace platform {

/// What an animation controller's flags look like on the model it moves: a pose of the controller's
/// object and a swing of each limb below it. "Run" bobs the body and swings legs and arms with the
/// stride, "Attack" (the dash) leans forward and sweeps the arms back, "Stun" wobbles and flails the arms;
/// with none set the fighter breathes and its arms sway. The pose is taken at the time the caller passes,
/// so a caller that stops the time of a disabled controller holds its pose (see PoseClock).
class AnimatorPose {
public:
    enum class Limb { None, LeftLeg, RightLeg, LeftArm, RightArm };

    /// The limb an object of the controller's model stands for, by its name ("LegL", "LegR", "ArmL",
    /// "ArmR"); None for any other part.
    static Limb limbNamed(std::string_view name);
    /// `time` is game time in seconds; the controller's speed scales it.
    static glm::mat4 matrix(const engine::Animator& animator, float time);
    /// The swing of `limb` about `pivot` (its hip or shoulder, in the space the limb is placed in).
    static glm::mat4 limb(const engine::Animator& animator, Limb limb, const glm::vec3& pivot, float time);
    /// True when the controller shows the stunned state (stars are drawn over it).
    static bool stunned(const engine::Animator& animator);
};

} // namespace platform
