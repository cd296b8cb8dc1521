/*
 * Holds the shader text for lit surfaces and builds a program per combination of pattern, edging
 * and shadows on demand. use() maps the variant to a slot, compiles it if the slot is empty, sets
 * the uniforms that stay constant, then binds the program and returns its uniform locations.
 * Callers set the remaining uniforms through those locations while that program is current.
 */
#include "platform/gl/LitPrograms.h"

#include <string>

namespace platform {

namespace {

// A matrix attribute takes one location per column, so aModel fills 2 to 5 and aNormalMatrix 6 to
// 8; the instance attributes must be set up to match. The shadow offset is scaled by w because the
// fragment stage divides by w later: x = 2 with w = 2 becomes 2 * 0.5 + 0.5 * 2 = 2, which divides
// to 1, the map's edge.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aExtra;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vShadow;
out highp vec3 vWorld;
out vec3 vLocal;
out vec4 vColor;
out vec4 vExtra;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vLocal = aPosition;
    vColor = aColor;
    vExtra = aExtra;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Depth-texture coordinates: the sun's clip space moved from [-1, 1] to [0, 1].
    vShadow = uLightViewProj * world;
    vShadow.xyz = vShadow.xyz * 0.5 + 0.5 * vShadow.w;
    gl_Position = uViewProj * world;
}
)";

// PATTERN (0 plain, 1 tiles, 2 planks, 3 checker, 4 grass), EDGED and SHADOWS are defined in front of this
// body, so each program holds only its own surface's work.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec4 vShadow;
in highp vec3 vWorld;
in vec3 vLocal;
in vec4 vColor;
in vec4 vExtra;
uniform vec3 uLight;
uniform vec3 uToEye;
uniform highp sampler2DShadow uShadow;
uniform vec3 uPatternColor;
uniform highp float uPatternSize;
uniform vec3 uRimColor;
uniform float uRimShare;
out vec4 fragColor;

// 1 on a line of half-width `w` (in pattern units) centred on each whole number of `x`, else 0;
// blurred over a pixel so the lines do not shimmer.
float lines(highp float x, float w) {
    float aa = fwidth(x);
    return 1.0 - smoothstep(w, w + aa, abs(fract(x + 0.5) - 0.5));
}

vec3 patterned(vec3 base) {
    highp vec2 q = vWorld.xz / uPatternSize;
#if PATTERN == 1
    return mix(base, uPatternColor, max(lines(q.x, 0.03), lines(q.y, 0.03)));
#elif PATTERN == 2
    // Boards along x, an eighth as wide as long, their joints staggered from row to row, each its own tone.
    highp float row = floor(q.y * 4.0);
    highp float along = 0.5 * q.x + 0.37 * row;
    float tone = 0.86 + 0.14 * fract(sin(row * 12.9898 + floor(along) * 78.233) * 43758.5453);
    float seam = max(lines(q.y * 4.0, 0.03), lines(along, 0.006));
    return mix(base * tone, uPatternColor, 0.75 * seam);
#elif PATTERN == 3
    highp vec2 cell = floor(q);
    return mix(base, uPatternColor, mod(cell.x + cell.y, 2.0));
#elif PATTERN == 4
    // Mown stripes with a faint cross-hatch of the mower's turns.
    float stripe = mod(floor(q.x), 2.0);
    return mix(base, uPatternColor, 0.85 * stripe + 0.15 * lines(q.y, 0.02));
#else
    return base;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    float light = max(dot(n, uLight), 0.0);
    vec3 base = patterned(vColor.rgb);
#if EDGED
    // A wall's faces: the top one lighter so it reads from above, each face framed by a dark rim.
    vec3 inside = (0.5 - abs(vLocal)) * vExtra.xyz; // world distance to the two faces across each axis
    float rim = max(min(inside.x, inside.y), min(max(inside.x, inside.y), inside.z)); // second nearest
    if (n.y > 0.7) base = mix(base, vec3(1.0), 0.28);
    base *= mix(0.45, 1.0, smoothstep(0.07, 0.11, rim));
#endif
    float sun = 1.0;
#if SHADOWS
    // One filtered comparison (a blend of four texels): the map's coarse texels give the soft edge.
    sun = textureProj(uShadow, vShadow);
#endif
    vec3 lit = base * (0.5 + 0.55 * light * sun);
#if PATTERN == 0 && !EDGED
    // A fighter's outline as the camera sees it, where the surface turns away from the eye, is lit.
    float outline = smoothstep(0.4, 0.85, 1.0 - abs(dot(n, uToEye)));
    lit = mix(lit, uRimColor, uRimShare * vExtra.w * outline);
#endif
    fragColor = vec4(lit, vColor.a);
}
)";

} // namespace

const LitPrograms::Uniforms& LitPrograms::use(const Variant& variant) {
    // The enum's numeric value is both the slot index and the PATTERN number in the shader, so the
    // enum's order must match the shader's branches, and a new pattern also needs a larger
    // kPatterns.
    const auto pattern = static_cast<std::size_t>(variant.pattern);
    // Pattern 3 without edges but with shadows lands in slot (3 * 2 + 0) * 2 + 1 = 13; the
    // highest, pattern 4 with both, is 19 of 20 slots.
    Built& b = built_[(pattern * 2 + (variant.edged ? 1 : 0)) * 2 + (variant.shadows ? 1 : 0)];
    if (!b.program) {
        // EDGED and SHADOWS are written as 0 rather than left out, since the shader tests their
        // values with #if.
        const std::string defines = "#define PATTERN " + std::to_string(pattern) + "\n#define EDGED " +
                                    (variant.edged ? "1" : "0") + "\n#define SHADOWS " + (variant.shadows ? "1" : "0") +
                                    "\n";
        b.program = std::make_unique<GlProgram>(kVertex, defines + kFragment);
        const GlProgram& p = *b.program;
        // The order must follow the fields of Uniforms. A uniform the variant's shader does not
        // use has location -1, and GL ignores values set there.
        b.at = Uniforms{p.uniform("uViewProj"), p.uniform("uLight"),        p.uniform("uLightViewProj"),
                        p.uniform("uToEye"),    p.uniform("uPatternColor"), p.uniform("uPatternSize")};
        // glUniform calls act on the current program, so it must be bound first. The values stay
        // with the program, which is why setting them once at build time is enough.
        p.use();
        glUniform1i(p.uniform("uShadow"), 0);
        glUniform3fv(p.uniform("uRimColor"), 1, kRimColor);
        glUniform1f(p.uniform("uRimShare"), kRimShare);
    }
    // Needed for programs built on an earlier call, which skip the block above.
    b.program->use();
    // The slots sit in a fixed array, so the reference stays valid as long as this object lives,
    // even when other variants are built.
    return b.at;
}

} // namespace platform
