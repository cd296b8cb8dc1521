/*
 * Names the argument kinds, and finds which kind an Arg holds from the exact type of its active
 * alternative.
 */
#include "engine/reflect/Arg.h"

namespace engine {

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Text: return "text";
    case ArgKind::Bool: return "flag";
    case ArgKind::Object: return "object";
    case ArgKind::Vector2: return "vec2";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

ArgKind argKindOf(const Arg& arg) {
    return std::visit(
        [](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Exact types are compared, so true gives Bool and not Int; std::monostate falls
            // through to None, as would a new alternative without a branch here.
            if constexpr (std::is_same_v<V, int>) return ArgKind::Int;
            else if constexpr (std::is_same_v<V, float>) return ArgKind::Float;
            else if constexpr (std::is_same_v<V, std::string>) return ArgKind::Text;
            else if constexpr (std::is_same_v<V, bool>) return ArgKind::Bool;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>) return ArgKind::Object;
            else if constexpr (std::is_same_v<V, Vec2>) return ArgKind::Vector2;
            else return ArgKind::None;
        },
        arg);
}

} // namespace engine
