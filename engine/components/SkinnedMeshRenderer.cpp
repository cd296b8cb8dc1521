/*
 * Reflects the mesh and material, and gives the renderer its own material on demand.
 */
#include "engine/components/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::describe(ClassBuilder<SkinnedMeshRenderer>& b) {
    b.field("mesh", &SkinnedMeshRenderer::mesh).field("sharedMaterial", &SkinnedMeshRenderer::sharedMaterial);
}

std::shared_ptr<Material> SkinnedMeshRenderer::material() {
    if (!ownsMaterial_) {
        // Copies the shared values, or starts from a default material when there is none.
        sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

} // namespace engine
