#pragma once
// The system's composite text format: "{0}", "{1:F3}", "{0:0.0}", "{2,-8}", "{{" and "}}".
// Bools are "True"/"False", enums their member name, null is empty, and decimals are
// rounded half away from zero.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/EnumNames.h"

namespace cv {

class FormatArg {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, double, float, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(std::nullopt_t) {}
    FormatArg(bool v) : _value(v) {}
    FormatArg(char v) : _value(std::string(1, v)) {}
    FormatArg(const char* v) : _value(v ? std::string(v) : std::string()) {}
    FormatArg(std::string v) : _value(std::move(v)) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    FormatArg(float v) : _value(v) {}
    FormatArg(double v) : _value(v) {}

    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>)
            _value = static_cast<int64_t>(v);
        else
            _value = static_cast<uint64_t>(v);
    }

    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    FormatArg(E v) : _value(EnumName(v)) {}

    template <class T>
    FormatArg(const std::optional<T>& v) {
        if (v) *this = FormatArg(*v);
    }

    template <class T>
    FormatArg(const std::shared_ptr<T>& v) {
        if (v) *this = FormatArg(*v);
    }

    // Any object with a ToString() is formatted by it.
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0,
              class = decltype(std::declval<const T&>().ToString())>
    FormatArg(const T& v) : _value(std::string(v.ToString())) {}

    const Storage& Value() const { return _value; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }

    // The text of the value under one format specifier (empty for the default form).
    std::string ToText(std::string_view spec) const;

private:
    Storage _value;
};

// The largest width or precision a placeholder may ask for ("{0,1000}", "{0:D1000}"):
// texts come from content, and a larger one would be unbounded work.
inline constexpr int kFormatWidthLimit = 1000;

// Formats a composite format with already converted arguments. A placeholder with no
// argument, or one whose width or precision passes the limit, is left as it stands;
// `unmatched` and `oversized`, when given, count those placeholders.
std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args, size_t* unmatched = nullptr,
                       size_t* oversized = nullptr);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{FormatArg(args)...});
}

// Shortest text that reads back to the same value ("0.001", never "0.0010000000474974513").
std::string ShortestText(float value);
std::string ShortestText(double value);

// A value with a fixed number of decimals, rounded half away from zero on the value's
// shortest decimal reading.
std::string FixedText(double value, int decimals, bool isFloat = false);

}  // namespace cv
