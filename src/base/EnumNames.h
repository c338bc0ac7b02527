#pragma once
// One name table per enumeration: used by the text formatter, by URLs and by the JSON
// writer of enum-keyed dictionaries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/CaseFolding.h"
#include "base/Preprocessor.h"

namespace cv {

template <class E>
struct EnumNames {
    static constexpr bool Defined = false;
};

template <class E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

template <class E>
constexpr bool HasEnumNames = EnumNames<E>::Defined;

// The member name of a value, or its number when the value has no name.
template <class E>
std::string EnumName(E value) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : EnumNames<E>::Entries)
            if (entry.Value == value) return std::string(entry.Name);
    }
    return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

// The value named by a text (member name without regard to case, or a number).
template <class E>
std::optional<E> EnumParse(std::string_view text) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : EnumNames<E>::Entries)
            if (EqualsIgnoreCase(entry.Name, text)) return entry.Value;
    }
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size()) return std::nullopt;
    int64_t number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        number = number * 10 + (text[i] - '0');
        if (number > (int64_t{1} << 40)) return std::nullopt;
    }
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(negative ? -number : number));
}

}  // namespace cv

// Declares the name table of an enumeration; use at global scope after the enum, in the
// enum's own header:  CV_ENUM_NAMES(cv::SeatColor, Unknown, Blue, Red)
#define CV_ENUM_ENTRY(E, name) cv::EnumEntry<E>{E::name, #name},
#define CV_ENUM_NAMES(E, ...)                                                          \
    template <>                                                                        \
    struct cv::EnumNames<E> {                                                          \
        static constexpr bool Defined = true;                                          \
        static constexpr cv::EnumEntry<E> Entries[] = {CV_FOR_EACH(CV_ENUM_ENTRY, E, __VA_ARGS__)}; \
    }
