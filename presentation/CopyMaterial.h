#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

/// On the first frame makes its mesh draw with the skinned mesh's own material instance of another
/// object, one instance for both from then on, and removes itself.
class CopyMaterial : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "CopyMaterial";
    static void describe(engine::ClassBuilder<CopyMaterial>& b);

    /// An object that carries a skinned mesh renderer.
    engine::Ref<engine::GameObject> fromMaterial;

    void start() override;
};
