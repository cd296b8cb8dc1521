#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

#include <memory>
#include <string>

namespace engine {

/// How a mesh is drawn. Renderers share one instance when they share a material.
struct Material {
    std::string name;
    Color color{1.0f};
};

/// In scene files a material is a colour [r, g, b, a] or {"name": ..., "color": [...]}; each reference in
/// a file makes its own instance.
template <> struct Codec<std::shared_ptr<Material>> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "material"; }
    static json write(const std::shared_ptr<Material>& m);
    static std::shared_ptr<Material> read(const json& j, const RefResolver& resolver);
    static void remap(std::shared_ptr<Material>&, const RefRemap&) {}
};

} // namespace engine
