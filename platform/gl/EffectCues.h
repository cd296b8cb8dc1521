#pragma once

#include "engine/core/Math.h"
#include "platform/gl/CameraShake.h"
#include "platform/gl/ParticlePool.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace platform {

/// Reads what happened in the scene from what the renderer draws, frame by frame, and answers with the
/// renderer's own effects, adding nothing to the scene:
/// - a kill effect appearing ("DeathEffect", "FlameKillEffect", "ShotgunKillEffect"): its burst;
/// - an item (tag "Item") gone since the last frame: sparks where it lay (a pick-up);
/// - an air box's "parachute" gone: dust where the box stands (a landing);
/// - the player's fighter (the one keeping "wayCircle") showing its "deadAnim", or the player's kill label
///   "t_doubleKill" taking a new text: a shake of the picture;
/// - a shown "shieldEffect": a glow around it, listed in `glows()` for the frame.
class EffectCues {
public:
    struct Glow {
        engine::Vec3 centre;
        float radius;
    };
    static constexpr std::size_t kCapacity = 1024; ///< watched objects a frame; more are not watched

    EffectCues();

    /// Starts a frame's sightings.
    void begin();
    /// Notes an object drawn this frame (active in the hierarchy) at its world matrix.
    void see(const engine::GameObject& object, const glm::mat4& model);
    /// Ends the frame of the scene whose camera is `sceneKey`, at game time `now`: compares with the last
    /// frame and throws the bursts into `particles`, starts `shake`. A new scene forgets the old one's
    /// objects (nothing bursts where they were) and clears the particles and the shake.
    void finish(std::uint64_t sceneKey, float now, ParticlePool& particles, CameraShake& shake);
    /// The shields seen since `begin`.
    const std::vector<Glow>& glows() const { return glows_; }

private:
    enum class Kind : std::uint8_t { DeathBurst, FlameBurst, ShotgunBurst, Item, Parachute, Fallen };
    struct Sighting {
        std::uint64_t key;
        Kind kind;
        engine::Vec3 at, facing;
        const engine::GameObject* object; ///< valid in the frame it was seen only
    };

    void note(const engine::GameObject& object, Kind kind, const engine::Vec3& at, const engine::Vec3& facing);
    void appeared(const Sighting& s, float now, ParticlePool& particles, CameraShake& shake) const;
    static void vanished(const Sighting& s, ParticlePool& particles);

    std::vector<Sighting> seen_, before_;
    std::vector<Glow> glows_;
    std::string killText_;
    bool killLabelSeen_ = false, killLabelBefore_ = false, killTextChanged_ = false;
    std::uint64_t scene_ = 0;
};

} // namespace platform
