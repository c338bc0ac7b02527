#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "base/EnumNames.h"
#include "base/TypeNames.h"

namespace cv {

// The name of a named injection: a value of some enumeration (`AppElement::APP_INIT_QUEUE`),
// or none for the plain binding of a type. Names of two enumerations never match, even
// with equal numbers.
struct InjectionName {
    InjectionName() = default;
    template <class E>
        requires std::is_enum_v<E>
    InjectionName(E value)
        : Kind(typeid(E)), Value(static_cast<int32_t>(value)), Text(ShortTypeName<E>() + "." + EnumName(value)) {}

    bool IsNone() const { return !Value.has_value(); }

    std::optional<std::type_index> Kind;
    std::optional<int32_t> Value;
    // For log lines only.
    std::string Text;

    bool operator==(const InjectionName& other) const { return Kind == other.Kind && Value == other.Value; }
    std::strong_ordering operator<=>(const InjectionName& other) const {
        if (auto c = Kind <=> other.Kind; c != 0) return c;
        return Value <=> other.Value;
    }
};

}  // namespace cv
