#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/EnumNames.h"

#include <memory>
#include <string>

namespace engine {

/// A pattern laid over a material's colour in world space, in its `patternColor`, repeating every
/// `patternSize` world units: grout lines around square tiles, planks with seams and staggered joints, a
/// checker board, or mown grass stripes.
enum class Pattern { Plain, Tiles, Planks, Checker, Grass };

template <> struct EnumNames<Pattern> {
    static constexpr std::string_view names[] = {"plain", "tiles", "planks", "checker", "grass"};
};

/// How a mesh is drawn. Renderers share one instance when they share a material.
struct Material {
    std::string name;
    Color color{1.0f};
    Pattern pattern = Pattern::Plain;
    Color patternColor{0.0f, 0.0f, 0.0f, 1.0f};
    float patternSize = 2.0f;
};

/// In scene files a material is a colour [r, g, b, a] or an object with "name", "color" and, for a
/// patterned one, "pattern" (a `Pattern` name), "patternColor" and "patternSize"; each reference in a file
/// makes its own instance.
template <> struct Codec<std::shared_ptr<Material>> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "material"; }
    static json write(const std::shared_ptr<Material>& m);
    static std::shared_ptr<Material> read(const json& j, const RefResolver& resolver);
    static void remap(std::shared_ptr<Material>&, const RefRemap&) {}
};

} // namespace engine
