#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class Controll;

/// The fighter record of the object a follower (a bar, a minimap marker) follows, looked up among its components
/// once and kept while it is that object's live record, so the follower's every frame finds no component.
/// Unreflected derived data: a follower made or copied anew looks its record up again.
class HeroRecord {
public:
    /// The record of `hero`, or nullptr when it has none.
    const Controll* of(const engine::GameObject& hero);

private:
    engine::ObjectId hero_;
    engine::Ref<Controll> record_;
};
