#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Hides the mesh on its object when created: the renderer is disabled, the object stays active.
class removeRender : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "removeRender";
    static void describe(engine::ClassBuilder<removeRender>& b);

    void awake() override;
};
