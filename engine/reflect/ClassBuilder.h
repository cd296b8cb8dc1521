/*
 * Turns member pointers into type-erased closures stored in a TypeInfo, so that components can be
 * read, written and called by name. A class's `describe` function chains the calls; each one
 * appends to the lists and returns the builder. The closures capture the member pointer and not
 * the builder, so they may outlive it. They downcast without a check, so an entry may only be used
 * on a component of the class it was made for or of one derived from it.
 */
#pragma once

#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Left undefined, so an operation whose parameter type has no specialization fails to compile.
template <class A> struct ArgTraits;
template <> struct ArgTraits<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <> struct ArgTraits<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <> struct ArgTraits<std::string> { static constexpr ArgKind kind = ArgKind::Text; };
template <> struct ArgTraits<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <> struct ArgTraits<GameObject*> { static constexpr ArgKind kind = ArgKind::Object; };
template <> struct ArgTraits<Vec2> { static constexpr ArgKind kind = ArgKind::Vector2; };

/// Fills a TypeInfo from a class's `describe` function, with member pointers so the compiler checks every
/// name's target.
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(TypeInfo& info) : info_(info) {}

    /// Takes over the fields and operations of a base class already registered.
    ClassBuilder& inherit(const TypeInfo& base) {
        // Copies the entries as they are now, so the base must be fully described before; calling
        // this first also puts its fields ahead of the class's own.
        info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
        info_.ops.insert(info_.ops.end(), base.ops.begin(), base.ops.end());
        return *this;
    }

    template <class F> ClassBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec<F>::typeName();
        f.get = [member](const Component& c) { return Codec<F>::write(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const json& j, const RefResolver& r) {
            static_cast<T&>(c).*member = Codec<F>::read(j, r);
        };
        // A remap is set only for types that hold references; other fields leave it at its
        // default.
        if constexpr (Codec<F>::hasRefs)
            f.remap = [member](Component& c, const RefRemap& m) { Codec<F>::remap(static_cast<T&>(c).*member, m); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A field read and written through accessors (for state another part keeps in sync).
    template <class F> ClassBuilder& property(std::string name, F (T::*getter)() const, void (T::*setter)(F)) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec<F>::typeName();
        f.get = [getter](const Component& c) { return Codec<F>::write((static_cast<const T&>(c).*getter)()); };
        f.set = [setter](Component& c, const json& j, const RefResolver& r) {
            (static_cast<T&>(c).*setter)(Codec<F>::read(j, r));
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    ClassBuilder& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back(
            {std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class A> ClassBuilder& op(std::string name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        // A `const std::string&` parameter is matched as std::string, and an object is resolved
        // from its Ref at the moment of the call. Nothing is converted: an int passed to a float
        // operation makes std::get throw std::bad_variant_access.
        info_.ops.push_back({std::move(name), ArgTraits<Plain>::kind, [fn](Component& c, const Arg& arg) {
                                 if constexpr (std::is_same_v<Plain, GameObject*>)
                                     (static_cast<T&>(c).*fn)(std::get<Ref<GameObject>>(arg).get());
                                 else (static_cast<T&>(c).*fn)(std::get<Plain>(arg));
                             }});
        return *this;
    }

private:
    TypeInfo& info_;
};

} // namespace engine
