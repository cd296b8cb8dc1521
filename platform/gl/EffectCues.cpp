/*
 * Turns differences between two frames' lists of watched objects into particle bursts and camera
 * shakes. Each frame runs begin, then see for the drawn objects, then finish, which compares this
 * frame's sightings with the last frame's by object key and keeps them for the next comparison.
 * Glows take no part in the comparison: they are collected anew each frame. The kill label is
 * followed by its text, through flags that finish rolls over.
 */
#include "platform/gl/EffectCues.h"

#include "engine/components/MeshRenderer.h"
#include "engine/components/TextLabel.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace platform {

namespace {

using Burst = ParticlePool::Burst;
using engine::Color;

// A death: dark red drops thrown up and out, falling back, with a few pale puffs.
const Burst kDeathDrops{.count = 28,
                        .colorA = Color(0.75f, 0.05f, 0.08f, 1),
                        .colorB = Color(0.45f, 0.02f, 0.05f, 1),
                        .speedMin = 2.5f,
                        .speedMax = 5.5f,
                        .lift = 1.1f,
                        .lifeMin = 0.45f,
                        .lifeMax = 0.8f,
                        .sizeStart = 0.34f,
                        .sizeEnd = 0.12f,
                        .gravity = 14.0f,
                        .drag = 0.5f,
                        .radius = 0.3f};
const Burst kDeathPuffs{.count = 10,
                        .colorA = Color(0.95f, 0.95f, 0.95f, 0.7f),
                        .colorB = Color(0.75f, 0.75f, 0.78f, 0.6f),
                        .speedMin = 0.8f,
                        .speedMax = 1.8f,
                        .lift = 0.6f,
                        .lifeMin = 0.6f,
                        .lifeMax = 0.9f,
                        .sizeStart = 0.55f,
                        .sizeEnd = 1.1f,
                        .gravity = -0.5f,
                        .drag = 2.0f,
                        .radius = 0.4f};
// A flamegun kill: flames rising and swelling, then shrinking into embers.
const Burst kFlames{.count = 34,
                    .colorA = Color(1.0f, 0.85f, 0.2f, 1),
                    .colorB = Color(1.0f, 0.3f, 0.05f, 0.95f),
                    .speedMin = 1.0f,
                    .speedMax = 3.0f,
                    .lift = 1.2f,
                    .lifeMin = 0.45f,
                    .lifeMax = 0.85f,
                    .sizeStart = 0.6f,
                    .sizeEnd = 0.15f,
                    .gravity = -3.0f,
                    .drag = 1.5f,
                    .radius = 0.5f};
// A shotgun kill: quick bright pellets flying on along the shot, in a fan.
const Burst kPellets{.count = 26,
                     .colorA = Color(1.0f, 1.0f, 0.75f, 1),
                     .colorB = Color(1.0f, 0.7f, 0.15f, 1),
                     .speedMin = 7.0f,
                     .speedMax = 13.0f,
                     .fan = 1.1f,
                     .lift = 0.25f,
                     .lifeMin = 0.25f,
                     .lifeMax = 0.45f,
                     .sizeStart = 0.28f,
                     .sizeEnd = 0.08f,
                     .gravity = 0.0f,
                     .drag = 3.0f,
                     .radius = 0.2f};
// A pick-up: a fountain of gold and white sparks.
const Burst kSparks{.count = 30,
                    .colorA = Color(1.0f, 0.9f, 0.35f, 1),
                    .colorB = Color(1.0f, 1.0f, 1.0f, 1),
                    .speedMin = 1.5f,
                    .speedMax = 3.5f,
                    .lift = 2.2f,
                    .lifeMin = 0.35f,
                    .lifeMax = 0.65f,
                    .sizeStart = 0.32f,
                    .sizeEnd = 0.05f,
                    .gravity = 12.0f,
                    .drag = 0.5f,
                    .radius = 0.3f};
// A landing: a ring of dust rolling out along the ground and spreading as it settles.
const Burst kDust{.count = 30,
                  .colorA = Color(0.82f, 0.74f, 0.6f, 0.75f),
                  .colorB = Color(0.62f, 0.56f, 0.48f, 0.65f),
                  .speedMin = 3.0f,
                  .speedMax = 5.5f,
                  .lift = 0.15f,
                  .lifeMin = 0.6f,
                  .lifeMax = 1.0f,
                  .sizeStart = 0.5f,
                  .sizeEnd = 1.2f,
                  .gravity = 0.0f,
                  .drag = 3.5f,
                  .radius = 0.6f};

const engine::Vec3 kChest(0.0f, 0.9f, 0.0f); // a fighter's middle, where a kill bursts

} // namespace

// Both lists get the full capacity because finish swaps them; with the limits checked while
// noting, they need not grow during a frame.
EffectCues::EffectCues() {
    seen_.reserve(kCapacity);
    before_.reserve(kCapacity);
    glows_.reserve(kCapacity);
}

// Only the glows are emptied here, so they stay readable after finish until the next frame begins.
// The sightings were already emptied by finish.
void EffectCues::begin() { glows_.clear(); }

void EffectCues::note(const engine::GameObject& object, Kind kind, const engine::Vec3& at, const engine::Vec3& facing) {
    if (seen_.size() < kCapacity) seen_.push_back({object.id().packed(), kind, at, facing, &object});
}

// Position and facing are the fourth and third columns of the world matrix. The facing is not
// normalised, so it carries the object's scale along that axis.
void EffectCues::see(const engine::GameObject& object, const glm::mat4& model) {
    const std::string& name = object.name();
    const engine::Vec3 at(model[3]);
    const engine::Vec3 facing(model[2]);
    if (name == "DeathEffect") note(object, Kind::DeathBurst, at, facing);
    else if (name == "FlameKillEffect") note(object, Kind::FlameBurst, at, facing);
    else if (name == "ShotgunKillEffect") note(object, Kind::ShotgunBurst, at, facing);
    else if (name == "deadAnim") note(object, Kind::Fallen, at, facing);
    else if (name == "parachute") {
        // The place of the parent box is stored now, since the dust is thrown only once the
        // parachute is gone and nothing but the stored sighting is used then. A parachute without
        // a parent keeps its own place.
        const engine::GameObject* box = object.transform().parent();
        note(object, Kind::Parachute, box ? box->transform().position() : at, facing);
    } else if (name == "shieldEffect") {
        const auto* mesh = object.getComponent<engine::MeshRenderer>();
        // The length of the matrix's first column is the scale along x, and half of it the radius:
        // a scale of 3 gives 1.5. A disabled mesh gives no glow.
        if (mesh && mesh->enabled() && glows_.size() < kCapacity)
            glows_.push_back({at, 0.5f * glm::length(engine::Vec3(model[0]))});
    } else if (name == "t_doubleKill") {
        if (const auto* label = object.getComponent<engine::TextLabel>()) {
            killLabelSeen_ = true;
            if (label->text != killText_) {
                // A text that becomes empty is remembered but is no change to answer. The same
                // words shown again after it therefore count as new.
                killTextChanged_ = !label->text.empty();
                killText_ = label->text;
            }
        }
    }
    // Tested apart from the names, so an object with a watched name and this tag is noted twice,
    // under the same key.
    if (object.tag() == "Item") note(object, Kind::Item, at, facing);
}

void EffectCues::finish(std::uint64_t sceneKey, float now, ParticlePool& particles, CameraShake& shake) {
    const bool sameScene = sceneKey == scene_;
    // Must come before the comparison: with the old sightings forgotten, none of them can count as
    // vanished. The new scene's objects all count as appeared, so a kill effect already present in
    // its first frame still bursts.
    if (!sameScene) {
        scene_ = sceneKey;
        before_.clear();
        particles.clear();
        shake.stop();
    }
    const auto byKey = [](const Sighting& a, const Sighting& b) { return a.key < b.key; };
    // The binary searches need both lists in key order. The older one is in order already, having
    // been sorted here a frame ago. With keys 3 and 7 before and 7 and 9 now, 9 has appeared, 3
    // has vanished and 7 does nothing.
    std::sort(seen_.begin(), seen_.end(), byKey);
    for (const Sighting& s : seen_)
        if (!std::binary_search(before_.begin(), before_.end(), s, byKey)) appeared(s, now, particles, shake);
    for (const Sighting& s : before_)
        if (!std::binary_search(seen_.begin(), seen_.end(), s, byKey)) vanished(s, particles);
    // The label must also have been seen in the previous frame of this scene, so one that is first
    // shown with its text already set does not shake the picture.
    if (killTextChanged_ && sameScene && killLabelBefore_) shake.start(now);
    killTextChanged_ = false;
    killLabelBefore_ = killLabelSeen_;
    killLabelSeen_ = false;
    // This frame's sorted list becomes the one to compare with, and the older list is emptied but
    // keeps its storage for the next frame.
    std::swap(seen_, before_);
    seen_.clear();
}

void EffectCues::appeared(const Sighting& s, float now, ParticlePool& particles, CameraShake& shake) const {
    switch (s.kind) {
    case Kind::DeathBurst:
        particles.emit(kDeathDrops, s.at + kChest, s.facing);
        particles.emit(kDeathPuffs, s.at + kChest, s.facing);
        break;
    case Kind::FlameBurst: particles.emit(kFlames, s.at + kChest, s.facing); break;
    case Kind::ShotgunBurst: particles.emit(kPellets, s.at + kChest, s.facing); break;
    // Following the object pointer is possible here because finish passes only sightings of the
    // current frame to this method.
    case Kind::Fallen: {
        // Only the player's fighter keeps its "wayCircle" (hidden, not removed, at its death).
        const engine::GameObject* fighter = s.object->transform().parent();
        if (!fighter) break;
        const auto& siblings = fighter->transform().children();
        if (std::any_of(siblings.begin(), siblings.end(),
                        [](const engine::GameObject* c) { return c->name() == "wayCircle"; }))
            shake.start(now);
        break;
    }
    case Kind::Item:
    case Kind::Parachute: break;
    }
}

// Works from the stored values alone and must not follow the object pointer, as the object may no
// longer exist. The end of a kill effect or of a fallen fighter's animation draws nothing.
void EffectCues::vanished(const Sighting& s, ParticlePool& particles) {
    if (s.kind == Kind::Item) particles.emit(kSparks, s.at, s.facing);
    // The dust starts just above the height zero, whatever height was noted for the box.
    if (s.kind == Kind::Parachute) particles.emit(kDust, engine::Vec3(s.at.x, 0.1f, s.at.z), s.facing);
}

} // namespace platform
