/*
 * Calls reflected operations by name and converts bindings and their arguments to and from JSON.
 * Reading checks the component and operation against the type registry, then uses the chosen
 * operation's argument kind to parse the value. Invoking looks the component and operation up
 * afresh on the live target, so a binding whose target has gone fails quietly instead of crashing.
 */
#include "engine/components/Binding.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool Binding::invoke() const {
    GameObject* o = target.get();
    if (!o) return false;
    Component* c = o->getComponentByTypeName(component);
    // With overloads, the one taking what the binding holds.
    const ArgKind held = argKindOf(arg);
    const OpInfo* info = c ? c->type().op(op, held) : nullptr;
    // An operation that takes no argument passes whatever the binding holds, but one taking an Int
    // is refused when the binding holds a Text.
    if (info && info->arg != held && info->arg != ArgKind::None) info = nullptr; // no overload takes it
    if (!info) {
        o->world().log().write("Binding to " + component + "." + op + " on \"" + o->name() + "\" has no target");
        return false;
    }
    info->invoke(*c, arg);
    return true;
}

Arg argFromJson(ArgKind kind, const nlohmann::json& value, const RefResolver& resolver) {
    switch (kind) {
    case ArgKind::None: return {};
    case ArgKind::Int: return Codec<int>::read(value, resolver);
    case ArgKind::Float: return Codec<float>::read(value, resolver);
    case ArgKind::Text: return Codec<std::string>::read(value, resolver);
    case ArgKind::Bool: return Codec<bool>::read(value, resolver);
    case ArgKind::Object: return Ref<GameObject>(resolver.resolve(value));
    case ArgKind::Vector2: return Codec<Vec2>::read(value, resolver);
    }
    // Reached only by a kind that no case lists; yields an empty argument.
    return {};
}

nlohmann::json argToJson(const Arg& arg) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            // References and vectors need their codec; the remaining kinds convert to JSON
            // directly.
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>) return Codec<Ref<GameObject>>::write(v);
            else if constexpr (std::is_same_v<V, Vec2>) return Codec<Vec2>::write(v);
            else return v;
        },
        arg);
}

json Codec<Binding>::write(const Binding& b) {
    json j = {{"target", Codec<Ref<GameObject>>::write(b.target)}, {"component", b.component}, {"op", b.op}};
    // Left out when empty, because the reader takes the key's mere presence as an argument.
    if (!std::holds_alternative<std::monostate>(b.arg)) j["arg"] = argToJson(b.arg);
    return j;
}

Binding Codec<Binding>::read(const json& j, const RefResolver& resolver) {
    if (!j.is_object()) throw FieldError("expected a binding object, got " + j.dump());
    for (const char* key : {"target", "component", "op"})
        if (!j.contains(key)) throw FieldError(std::string("binding without \"") + key + "\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
            throw FieldError("unknown key \"" + it.key() + "\" in binding");
    Binding b;
    b.component = Codec<std::string>::read(j["component"], resolver);
    b.op = Codec<std::string>::read(j["op"], resolver);
    const TypeInfo* type = TypeRegistry::global().find(b.component);
    if (!type) throw FieldError("binding names unknown component \"" + b.component + "\"");
    // Presence counts, not the value: "arg": null still selects an operation that takes an
    // argument.
    const bool hasArg = j.contains("arg");
    const OpInfo* op = nullptr;
    // The loop runs to the end, so among several overloads taking an argument the last in the list
    // sets the kind the value is parsed as.
    for (const OpInfo& candidate : type->ops)
        if (candidate.name == b.op && (candidate.arg != ArgKind::None) == hasArg) op = &candidate;
    if (!op) {
        // Tells a known operation used with or without an argument wrongly from a name that does
        // not exist.
        if (type->op(b.op))
            throw FieldError("binding to " + b.component + "." + b.op +
                             (hasArg ? " gives an argument it does not take" : " lacks its argument"));
        throw FieldError("binding names unknown operation " + b.component + "." + b.op);
    }
    b.target = resolver.resolve(j["target"]);
    if (hasArg) {
        try {
            b.arg = argFromJson(op->arg, j["arg"], resolver);
        } catch (const FieldError& e) {
            // Rethrown with the component and operation in front, since the codec's own message
            // cannot name them.
            throw FieldError("binding argument of " + b.component + "." + b.op + ": " + e.what());
        }
    }
    return b;
}

void Codec<Binding>::remap(Binding& b, const RefRemap& m) {
    Codec<Ref<GameObject>>::remap(b.target, m);
    // An object argument is a reference like the target; without this it would keep pointing at
    // the object from before the remap.
    if (auto* r = std::get_if<Ref<GameObject>>(&b.arg)) Codec<Ref<GameObject>>::remap(*r, m);
}

} // namespace engine
