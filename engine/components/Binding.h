#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Arg.h"
#include "engine/reflect/Codec.h"

#include <string>

namespace engine {

/// A click or end-of-editing binding: an operation by name on a behaviour of a target object, with the
/// argument set in the scene. In scene files: {"target": ref, "component": "Menu", "op": "ChangeLevel", "arg": 1}.
struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    Arg arg;

    /// Calls the operation; false (and a log line) when the target or operation is gone.
    bool invoke() const;
};

/// Reads an operation's argument from JSON for an operation that takes `kind`.
Arg argFromJson(ArgKind kind, const nlohmann::json& value, const RefResolver& resolver);
nlohmann::json argToJson(const Arg& arg);

template <> struct Codec<Binding> {
    static constexpr bool hasRefs = true;
    static const char* typeName() { return "binding"; }
    static json write(const Binding& b);
    static Binding read(const json& j, const RefResolver& resolver);
    static void remap(Binding& b, const RefRemap& m);
};

} // namespace engine
