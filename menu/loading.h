#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// In the loading scene, which runs at launch: on its first frame loads the scene at build position 1 and
/// asks the native side for a native advertisement.
class loading : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "loading";
    static void describe(engine::ClassBuilder<loading>& b);

    void start() override;
};
