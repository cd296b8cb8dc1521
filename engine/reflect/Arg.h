#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <variant>

namespace engine {

class GameObject;

/// What a registered operation takes: nothing or one value of these kinds.
enum class ArgKind { None, Int, Float, Text, Bool, Object, Vector2 };

/// The argument of an operation called by name (button bindings, named messages, the driver).
using Arg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>, Vec2>;

const char* argKindName(ArgKind kind);
/// The kind of value an argument holds.
ArgKind argKindOf(const Arg& arg);

} // namespace engine
