/*
 * Reflects the mesh shape, sorting order and material under the names content uses.
 */
#include "engine/components/MeshRenderer.h"

namespace engine {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh)
        .field("sortingOrder", &MeshRenderer::sortingOrder)
        .field("sharedMaterial", &MeshRenderer::sharedMaterial);
}

} // namespace engine
