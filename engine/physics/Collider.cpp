/*
 * Registers the fields shared by collider shapes, and looks up the owning body on each call,
 * keeping no pointer here.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Collider::describe(ClassBuilder<Collider>& b) {
    b.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

} // namespace engine
