/*
 * Hands the skinned material of another object to this object's mesh renderer once.
 */
#include "presentation/CopyMaterial.h"

#include "engine/components/MeshRenderer.h"
#include "engine/components/SkinnedMeshRenderer.h"
#include "engine/core/World.h"

void CopyMaterial::describe(engine::ClassBuilder<CopyMaterial>& b) {
    b.field("fromMaterial", &CopyMaterial::fromMaterial);
}

void CopyMaterial::start() {
    engine::GameObject* from = fromMaterial.get();
    auto* skinned = from ? from->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
    auto* mesh = gameObject().getComponent<engine::MeshRenderer>();
    // If the source, its skinned renderer or the mesh here is absent, nothing is assigned, yet the
    // behaviour still goes.
    if (skinned && mesh) mesh->sharedMaterial = skinned->material();
    world().destroy(this);
}
