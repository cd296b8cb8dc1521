#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Gives the mesh renderer of a 3D text its sorting order on the first frame.
class OnTextLayer : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "OnTextLayer";
    static void describe(engine::ClassBuilder<OnTextLayer>& b);

    static constexpr int kDefaultOrder = 600;

    /// The sorting order; 0 stands for 600.
    int Order = 0;

    void start() override;
};
