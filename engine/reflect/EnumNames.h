#pragma once

#include <string_view>

namespace engine {

/// Specialise with `static constexpr std::string_view names[]` (indexed by value) to reflect an enum by name.
template <class E> struct EnumNames;

template <class E, class = void> struct HasEnumNames : std::false_type {};
template <class E> struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

} // namespace engine
