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
    return "?";
}

} // namespace engine
