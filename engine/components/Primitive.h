#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace engine {

/// The shapes the content's models are built from.
enum class Primitive { None, Capsule, Box, Sphere, Cylinder, Cone, Quad };

template <> struct EnumNames<Primitive> {
    static constexpr std::string_view names[] = {"None", "Capsule", "Box", "Sphere", "Cylinder", "Cone", "Quad"};
};

} // namespace engine
