/*
 * Registers the sphere's radius for reflection, behind the fields taken over from Collider.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void SphereCollider::describe(ClassBuilder<SphereCollider>& b) {
    b.inherit(TypeRegistry::global().ensure<Collider>()).field("radius", &SphereCollider::radius);
}

} // namespace engine
