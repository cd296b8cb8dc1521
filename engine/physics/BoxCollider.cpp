/*
 * Registers the box's size for reflection, after the fields it takes over from Collider.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void BoxCollider::describe(ClassBuilder<BoxCollider>& b) {
    b.inherit(TypeRegistry::global().ensure<Collider>()).field("size", &BoxCollider::size);
}

} // namespace engine
