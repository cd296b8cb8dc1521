/*
 * Converts field values to JSON and back through compile-time specialisations that share one
 * shape, so generic code can treat each field type alike. Leaf codecs check the JSON before
 * converting it and throw FieldError with the offending text. List and map codecs hand each
 * element to its own codec and put the index or key before its error, so a nested failure carries
 * its path. References go through the RefResolver passed down by read and are exchanged in place
 * by remap after a copy; for types without references remap does nothing.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/RefResolver.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using nlohmann::json;

/// Conversion of a reflected field's value to and from JSON, and remapping of the references it holds.
/// Specialised per field type; `hasRefs` tells spawning whether the field needs remapping.
template <class T, class = void> struct Codec;

class GameObject;

namespace detail {
// Out of line so this header needs no complete GameObject (GameObject's own templates use the registry).
std::string objectName(const GameObject* object);
std::string ownerName(const Component* component);
// `matches` is a plain function pointer, so a lambda passed here must capture nothing; the one in
// the component codec needs only its template parameter.
Component* firstComponent(GameObject* object, bool (*matches)(Component*));

// Accepts whole and fractional JSON numbers alike, so 3 reads as 3.0f, while the text "3" is
// refused. `what` is worked into the error, which lets callers name the thing they expected.
inline float number(const json& j, const char* what) {
    if (!j.is_number()) throw FieldError(std::string("expected ") + what + ", got " + j.dump());
    return j.get<float>();
}
template <int N> glm::vec<N, float> vector(const json& j, const char* what) {
    // The length must match exactly: with N = 3, both [1, 2] and [1, 2, 3, 4] throw. This check
    // also keeps the indexing in the loop below within the array.
    if (!j.is_array() || j.size() != N)
        throw FieldError(std::string("expected ") + what + " of " + std::to_string(N) + " numbers, got " + j.dump());
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = number(j[static_cast<std::size_t>(i)], "a number");
    return v;
}
// Components are written in index order, the same order `vector` reads them in.
template <int N> json vectorJson(const glm::vec<N, float>& v) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
}
} // namespace detail

template <> struct Codec<int> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "int"; }
    static json write(int v) { return v; }
    static int read(const json& j, const RefResolver&) {
        // A number written with a fraction part is refused even when it is whole: 3 passes, 3.0
        // does not.
        if (!j.is_number_integer()) throw FieldError("expected an integer, got " + j.dump());
        // Read into a wider type first so that the range can be checked before narrowing:
        // 3000000000 fits a long long, exceeds INT32_MAX and throws instead of turning into some
        // other int.
        const auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) throw FieldError("integer out of range: " + j.dump());
        return static_cast<int>(v);
    }
    static void remap(int&, const RefRemap&) {}
};

template <> struct Codec<float> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "float"; }
    static json write(float v) { return v; }
    static float read(const json& j, const RefResolver&) { return detail::number(j, "a number"); }
    static void remap(float&, const RefRemap&) {}
};

template <> struct Codec<bool> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "bool"; }
    static json write(bool v) { return v; }
    static bool read(const json& j, const RefResolver&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
        return j.get<bool>();
    }
    static void remap(bool&, const RefRemap&) {}
};

template <> struct Codec<std::string> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "text"; }
    static json write(const std::string& v) { return v; }
    static std::string read(const json& j, const RefResolver&) {
        if (!j.is_string()) throw FieldError("expected a text, got " + j.dump());
        return j.get<std::string>();
    }
    static void remap(std::string&, const RefRemap&) {}
};

template <> struct Codec<Vec2> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "vec2"; }
    static json write(const Vec2& v) { return detail::vectorJson<2>(v); }
    static Vec2 read(const json& j, const RefResolver&) { return detail::vector<2>(j, "an array"); }
    static void remap(Vec2&, const RefRemap&) {}
};

template <> struct Codec<Vec3> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "vec3"; }
    static json write(const Vec3& v) { return detail::vectorJson<3>(v); }
    static Vec3 read(const json& j, const RefResolver&) { return detail::vector<3>(j, "an array"); }
    static void remap(Vec3&, const RefRemap&) {}
};

/// Colours: [r, g, b, a], or [r, g, b] with alpha 1.
template <> struct Codec<Color> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "color"; }
    static json write(const Color& v) { return detail::vectorJson<4>(v); }
    static Color read(const json& j, const RefResolver&) {
        // Only a length of exactly three takes this way: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Other
        // lengths fall through to the four-number check, so its error asks for 4 numbers. Writing
        // gives four numbers even when alpha is 1.
        if (j.is_array() && j.size() == 3) return Color(detail::vector<3>(j, "a colour"), 1.0f);
        return detail::vector<4>(j, "a colour");
    }
    static void remap(Color&, const RefRemap&) {}
};

// Chosen only for enums that have an EnumNames specialisation; another enum is left with the
// undefined primary template, so a missing name table shows up when compiling.
template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> {
    static constexpr bool hasRefs = false;
    static const char* typeName() { return "enum"; }
    static json write(E v) {
        const auto i = static_cast<std::size_t>(v);
        // The cast to an unsigned index turns a negative value into a very large one, so this
        // single comparison keeps values on both sides of the table from indexing it. They are
        // written as plain numbers instead.
        if (i < std::size(EnumNames<E>::names)) return std::string(EnumNames<E>::names[i]);
        return static_cast<int>(v);
    }
    // Takes a name, matched exactly including case, or an index into the names. With names "Idle"
    // and "Run", both "Run" and 1 give the value 1. An unknown name, an index outside the table
    // and any other JSON type all fall through to the one error at the end, which lists the
    // accepted names.
    static E read(const json& j, const RefResolver&) {
        if (j.is_string()) {
            const auto s = j.get<std::string>();
            for (std::size_t i = 0; i < std::size(EnumNames<E>::names); ++i)
                if (EnumNames<E>::names[i] == s) return static_cast<E>(i);
        } else if (j.is_number_integer()) {
            const auto i = j.get<long long>();
            if (i >= 0 && static_cast<std::size_t>(i) < std::size(EnumNames<E>::names)) return static_cast<E>(i);
        }
        std::string names;
        for (auto n : EnumNames<E>::names) names += (names.empty() ? "" : ", ") + std::string(n);
        throw FieldError("expected one of " + names + ", got " + j.dump());
    }
    static void remap(E&, const RefRemap&) {}
};

template <> struct Codec<Ref<GameObject>> {
    static constexpr bool hasRefs = true;
    static const char* typeName() { return "object"; }
    static json write(const Ref<GameObject>& r);
    static Ref<GameObject> read(const json& j, const RefResolver& resolver);
    static void remap(Ref<GameObject>& r, const RefRemap& m);
};

/// A reference to a component: written as the object that carries it, read as that object's first
/// component of the type.
template <class T> struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool hasRefs = true;
    static const char* typeName() { return "component"; }
    static json write(const Ref<T>& r) {
        // An empty reference becomes JSON null, which the resolver turns back into a null object,
        // so emptiness survives a round trip.
        if (auto* c = r.get()) return detail::ownerName(c);
        return nullptr;
    }
    static Ref<T> read(const json& j, const RefResolver& resolver) {
        GameObject* o = resolver.resolve(j);
        if (!o) return {};
        // The dynamic_cast in the lambda only tests the candidate. The pointer comes back as a
        // Component, and the static_cast is valid because that test has already passed, or because
        // the pointer is null.
        T* c = static_cast<T*>(
            detail::firstComponent(o, [](Component* candidate) { return dynamic_cast<T*>(candidate) != nullptr; }));
        // Null JSON is a valid empty reference, but an object that was found and lacks the
        // component is an error.
        if (!c) throw FieldError("object " + j.dump() + " carries no " + std::string(T::kTypeName));
        return c;
    }
    static void remap(Ref<T>& r, const RefRemap& m) {
        // The cast is unchecked: it relies on `map` returning either `c` itself or a copy of it,
        // which is a T again.
        if (auto* c = r.get()) r = static_cast<T*>(m.map(c));
    }
};

template <class T> struct Codec<std::vector<T>> {
    // Taken from the element type, so a list of lists of references still counts as holding
    // references and gets remapped.
    static constexpr bool hasRefs = Codec<T>::hasRefs;
    static const char* typeName() { return "list"; }
    static json write(const std::vector<T>& v) {
        // Made an array explicitly because a default json is null: an empty list must be written
        // as [], since read refuses null.
        json a = json::array();
        for (const auto& e : v) a.push_back(Codec<T>::write(e));
        return a;
    }
    static std::vector<T> read(const json& j, const RefResolver& resolver) {
        if (!j.is_array()) throw FieldError("expected a list, got " + j.dump());
        std::vector<T> v;
        v.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Each nesting level adds its own prefix. For a list of float maps, [{}, {"a": "x"}]
            // fails with: item 1: "a": expected a number, got "x". The partly filled list is
            // dropped, so the caller gets a whole value or an exception.
            try {
                v.push_back(Codec<T>::read(j[i], resolver));
            } catch (const FieldError& e) { throw FieldError("item " + std::to_string(i) + ": " + e.what()); }
        }
        return v;
    }
    static void remap(std::vector<T>& v, const RefRemap& m) {
        for (auto& e : v) Codec<T>::remap(e, m);
    }
};

/// A map from names to values, as a JSON object.
template <class T, class Less> struct Codec<std::map<std::string, T, Less>> {
    static constexpr bool hasRefs = Codec<T>::hasRefs;
    static const char* typeName() { return "map"; }
    static json write(const std::map<std::string, T, Less>& m) {
        // As with lists, an empty map must come out as {} and not as null.
        json o = json::object();
        for (const auto& [k, v] : m) o[k] = Codec<T>::write(v);
        return o;
    }
    static std::map<std::string, T, Less> read(const json& j, const RefResolver& resolver) {
        if (!j.is_object()) throw FieldError("expected an object, got " + j.dump());
        std::map<std::string, T, Less> m;
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                // The entries are sorted by `Less`, whatever order the JSON gives them in. If
                // `Less` holds two keys equal, emplace keeps the one met first.
                m.emplace(it.key(), Codec<T>::read(*it, resolver));
            } catch (const FieldError& e) { throw FieldError("\"" + it.key() + "\": " + e.what()); }
        }
        return m;
    }
    static void remap(std::map<std::string, T, Less>& m, const RefRemap& r) {
        // Only the values can hold references; the keys stay as they are, so the map's order is
        // not disturbed.
        for (auto& [k, v] : m) Codec<T>::remap(v, r);
    }
};

} // namespace engine
