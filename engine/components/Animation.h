#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace engine {

/// A single animation clip on an object, played on demand.
class Animation : public Component {
public:
    static constexpr std::string_view kTypeName = "Animation";
    static void describe(ClassBuilder<Animation>& b);

    std::string clip;
    int timesPlayed = 0;

    void play() { ++timesPlayed; }
};

} // namespace engine
