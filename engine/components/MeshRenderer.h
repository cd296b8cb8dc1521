#pragma once

#include "engine/components/Material.h"
#include "engine/components/Primitive.h"
#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {

/// Draws a primitive mesh, of the object's scale, with a material. Disabled: not drawn.
class MeshRenderer : public Component {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    static void describe(ClassBuilder<MeshRenderer>& b);

    Primitive mesh = Primitive::Box;
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
};

} // namespace engine
