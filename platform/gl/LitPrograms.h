#pragma once

#include "engine/components/Material.h"
#include "platform/gl/GlProgram.h"

#include <array>
#include <memory>

namespace platform {

/// The sun-lit shading of the world's shapes (instances of `MeshInstances`), one program for each kind of
/// surface so a pixel runs only the work its surface needs: a floor pattern, a wall's lighter top and dark
/// rims, the shadow map's lookup, or a fighter's light rim. Each program is built the first time it is
/// asked for.
class LitPrograms {
public:
    struct Variant {
        engine::Pattern pattern = engine::Pattern::Plain;
        bool edged = false;   ///< a wall's box
        bool shadows = false; ///< reads the sun's shadow map (texture unit 0)
    };
    struct Uniforms {
        GLint viewProj, light, lightViewProj, toEye, patternColor, patternSize;
    };

    /// Light rims fighters with this colour, up to this share at their outline (as seen from the camera),
    /// so a dark skin reads on a dark floor.
    static constexpr float kRimColor[3] = {0.93f, 0.96f, 1.0f};
    static constexpr float kRimShare = 0.85f;

    LitPrograms() = default;
    LitPrograms(const LitPrograms&) = delete;
    LitPrograms& operator=(const LitPrograms&) = delete;

    /// Makes the variant's program current and answers its uniforms' locations.
    const Uniforms& use(const Variant& variant);

private:
    struct Built {
        std::unique_ptr<GlProgram> program;
        Uniforms at{};
    };
    static constexpr std::size_t kPatterns = 5;
    std::array<Built, kPatterns * 2 * 2> built_{};
};

} // namespace platform
