#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {

/// A trail left behind a moving object while it emits.
class TrailRenderer : public Component {
public:
    static constexpr std::string_view kTypeName = "TrailRenderer";
    static void describe(ClassBuilder<TrailRenderer>& b);

    bool emitting = true;
    Color color = Color(1.0f);
    float time = 0.3f; ///< seconds a trail point lives
};

} // namespace engine
