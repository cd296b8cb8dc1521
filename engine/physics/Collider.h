#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {

class Rigidbody;

/// A shape that touches others. A trigger reports overlaps instead of colliding.
/// The shape follows its object's transform; the body it belongs to is the nearest Rigidbody on the object
/// or its ancestors (none: a static collider).
class Collider : public Component {
public:
    static constexpr std::string_view kTypeName = "Collider";
    static void describe(ClassBuilder<Collider>& b);

    bool isTrigger = false;
    Vec3 center{0.0f}; ///< offset in the object's own space

    Rigidbody* attachedRigidbody() const;
};

} // namespace engine
