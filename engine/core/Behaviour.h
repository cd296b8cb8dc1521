#pragma once

#include "engine/core/Component.h"

namespace engine {

class Collider;
struct Collision;

/// Base of the game's behaviours. The world calls the steps in the order of a frame:
/// awake (creation), start (first frame), fixedUpdate (physics step), update, lateUpdate,
/// and the contact callbacks, which also reach a disabled behaviour on an active object.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}

    virtual void awake() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
};

} // namespace engine
