/*
 * Registers the capsule's own three fields for reflection behind the shared collider ones, so
 * `isTrigger` and `center` come first.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& b) {
    b.inherit(TypeRegistry::global().ensure<Collider>())
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

} // namespace engine
