#pragma once

#include "engine/components/Material.h"
#include "engine/components/Primitive.h"
#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {

/// Draws an animated model's body. Its material is the renderer's own instance: a copy made the first
/// time it is asked for, so changing it changes this renderer only.
class SkinnedMeshRenderer : public Component {
public:
    static constexpr std::string_view kTypeName = "SkinnedMeshRenderer";
    static void describe(ClassBuilder<SkinnedMeshRenderer>& b);

    SkinnedMeshRenderer() = default;
    // A copy shares its original's material until it asks for its own.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
        : Component(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial) {}

    Primitive mesh = Primitive::Capsule;
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();

    /// This renderer's own material instance.
    std::shared_ptr<Material> material();

private:
    bool ownsMaterial_ = false;
};

} // namespace engine
