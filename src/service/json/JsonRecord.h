#pragma once
// The record-descriptor mechanism: one set of reading and writing rules for every record.
// Include only from .cpp files; it brings in the whole JSON library.
//
// Writing goes straight into the output text through a JsonWriter: no tree is built.
// Members in declaration order (base members first), compact; members that are
// null or hold their type's default (0, false, empty text, empty dictionary or byte array,
// absent optional, null pointer) are left out; a record held by value is always written, so
// a zero vector is "{}"; a list is always written, so an empty one is "[]" and the service
// tells "none" from "not sent"; an engaged optional is written even when it holds 0. Records
// defined with the KEEPING macros also write a default member whose fresh value is not the
// default (a false flag that a fresh record holds true), so that it reads back as it was.
// Floats are written as the shortest text that reads back to the same float, enums as
// numbers, enum-keyed dictionaries by member name, byte arrays as Base64.
// Reading: keys matched without regard to case, unknown keys ignored, missing keys and null
// values keep the constructor's value, lists replaced, enums from numbers or names; a value
// of the wrong type, or a number that is not finite or does not fit its member, raises
// JsonParseError naming the member. Text nested deeper than MaxDepth is refused as soon as the
// parse reaches that depth, and an error quotes at most a short prefix of the offending value.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/CaseFolding.h"
#include "base/EnumNames.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Preprocessor.h"
#include "service/json/IJsonConverter.h"
#include "service/json/Json.h"
#include "service/json/JsonWriter.h"

namespace cv::json {

// The deepest nesting of arrays and objects that reading accepts; records nest a few levels.
constexpr int MaxDepth = 64;

// Parses text into a tree: false for empty, blank or "null" text; JsonParseError, its message
// beginning with `failure`, for malformed text or text nested deeper than MaxDepth.
bool ParseText(std::string_view text, JsonValue& value, std::string_view failure);
// A value as an error message quotes it: its first characters, marked when cut.
std::string QuotedText(std::string_view text);
std::string QuotedValue(const JsonValue& value);
std::string Base64Encode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Base64Decode(std::string_view text);
[[noreturn]] void WrongType(const char* expected, const JsonValue& value);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
concept Record = requires(const T& c, T& m, JsonWriter& out, const JsonValue& in) {
    c.ToJson(out);
    m.FromJson(in);
};

template <class T>
void Write(JsonWriter& out, const T& value);
template <class T>
void Read(const JsonValue& j, T& value);

// Whether a member is left out when written.
template <class T>
bool IsDefault(const T& value) {
    if constexpr (std::is_same_v<T, bool>) return !value;
    else if constexpr (std::is_enum_v<T>) return static_cast<std::underlying_type_t<T>>(value) == 0;
    else if constexpr (std::is_arithmetic_v<T>) return value == T{};
    else if constexpr (std::is_same_v<T, std::string>) return value.empty();
    else if constexpr (IsOptional<T>::value) return !value.has_value();
    else if constexpr (IsSharedPtr<T>::value) return value == nullptr;
    else if constexpr (std::is_same_v<T, std::vector<uint8_t>> || IsMap<T>::value) return value.empty();
    else if constexpr (std::is_same_v<T, JsonValue>) return value.is_null();
    else return false;  // records held by value
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) return EnumName(key);
    else if constexpr (std::is_same_v<K, std::string>) return key;
    else return std::to_string(key);
}

template <class K>
K KeyFrom(const std::string& text) {
    if constexpr (std::is_enum_v<K>) {
        auto parsed = EnumParse<K>(text);
        if (!parsed) throw JsonParseError("Unknown enumeration key " + QuotedText(text));
        return *parsed;
    } else if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K key{};
        auto result = std::from_chars(text.data(), text.data() + text.size(), key);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            throw JsonParseError("Invalid dictionary key " + QuotedText(text));
        return key;
    }
}

// A tree held by a record (a reply kept as it came), written as the library dumps it.
void WriteTree(JsonWriter& out, const JsonValue& value);

template <class T>
void Write(JsonWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) out.Bool(value);
    else if constexpr (std::is_enum_v<T>) out.Int(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    else if constexpr (std::is_same_v<T, float>) out.Float(value);  // not finite: null
    else if constexpr (std::is_floating_point_v<T>) out.Double(static_cast<double>(value));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) out.Int(value);
    else if constexpr (std::is_integral_v<T>) out.UInt(value);
    else if constexpr (std::is_same_v<T, std::string>) out.String(value);
    else if constexpr (std::is_same_v<T, JsonValue>) WriteTree(out, value);
    else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (value) Write(out, *value);
        else out.Null();
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) out.String(Base64Encode(value));
    else if constexpr (IsVector<T>::value) {
        out.BeginArray();
        for (const auto& item : value) Write(out, item);
        out.EndArray();
    } else if constexpr (IsMap<T>::value) {
        out.BeginObject();
        for (const auto& [key, item] : value) {
            out.Key(KeyText(key));
            Write(out, item);
        }
        out.EndObject();
    } else if constexpr (Record<T>) {
        out.BeginObject();
        value.ToJson(out);
        out.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <class T>
T ReadInteger(const JsonValue& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) WrongType("an integer in range", j);
            return static_cast<T>(v);
        }
        auto v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                WrongType("an integer in range", j);
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                WrongType("an integer in range", j);
        }
        return static_cast<T>(v);
    }
    if (j.is_number_float()) {
        // The bounds are powers of two, exact as doubles: T's range is [min, 2^digits), and a
        // value outside it (or not finite) would make the cast undefined.
        double d = j.get<double>();
        const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!std::isfinite(d) || std::trunc(d) != d) WrongType("an integer", j);
        if (d < static_cast<double>(std::numeric_limits<T>::min()) || d >= end) WrongType("an integer in range", j);
        return static_cast<T>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        T v{};
        auto result = std::from_chars(s.data(), s.data() + s.size(), v);
        if (result.ec == std::errc() && result.ptr == s.data() + s.size()) return v;
    }
    WrongType("an integer", j);
}

// Whether a double read from a text becomes a finite T. A float's shortest text spells a
// double a little off the float itself (3.4028235e+38 lies past the largest float), so the
// bound is the largest float plus half its last unit, which still rounds down to it.
template <class T>
bool RoundsToFinite(double d) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    if constexpr (std::is_same_v<T, double>) return std::isfinite(d);
    else return std::fabs(d) < 0x1.ffffffp+127;  // false for NaN and infinity too
}

template <class T>
T ReadFloat(const JsonValue& j) {
    double d = 0;
    if (j.is_number()) {
        d = j.get<double>();
    } else if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        auto result = std::from_chars(s.data(), s.data() + s.size(), d);
        if (result.ec != std::errc() || result.ptr != s.data() + s.size()) WrongType("a number", j);
    } else {
        WrongType("a number", j);
    }
    // Not finite, or too large for T: a cast would give infinity (or be undefined).
    if (!RoundsToFinite<T>(d)) WrongType("a finite number in range", j);
    return static_cast<T>(d);
}

template <class T>
void Read(const JsonValue& j, T& value) {
    if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            Read(j, inner);
            value = std::move(inner);
        }
        return;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) {
            value.reset();
        } else {
            auto inner = std::make_shared<typename T::element_type>();
            Read(j, *inner);
            value = std::move(inner);
        }
        return;
    } else {
        if (j.is_null()) return;  // a null keeps what the constructor set
        if constexpr (std::is_same_v<T, JsonValue>) {
            value = j;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) value = j.get<bool>();
            else if (j.is_string() && EqualsIgnoreCase(j.get_ref<const std::string&>(), "true")) value = true;
            else if (j.is_string() && EqualsIgnoreCase(j.get_ref<const std::string&>(), "false")) value = false;
            else WrongType("a boolean", j);
        } else if constexpr (std::is_enum_v<T>) {
            if (j.is_string()) {
                auto parsed = EnumParse<T>(j.get_ref<const std::string&>());
                if (!parsed) WrongType("an enumeration value", j);
                value = *parsed;
            } else {
                value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j));
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            value = ReadFloat<T>(j);
        } else if constexpr (std::is_integral_v<T>) {
            value = ReadInteger<T>(j);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) value = j.get<std::string>();
            else if (j.is_boolean()) value = j.get<bool>() ? "True" : "False";
            else if (j.is_number_float()) value = ShortestText(j.get<double>());
            else if (j.is_number()) value = j.dump();
            else WrongType("a string", j);
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
            if (j.is_string()) value = Base64Decode(j.get_ref<const std::string&>());
            else if (j.is_array()) {
                value.clear();
                for (const auto& item : j) value.push_back(ReadInteger<uint8_t>(item));
            } else WrongType("a Base64 string", j);
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) WrongType("an array", j);
            T result;
            result.reserve(j.size());
            for (const auto& item : j) {
                typename T::value_type element{};
                Read(item, element);
                result.push_back(std::move(element));
            }
            value = std::move(result);
        } else if constexpr (IsMap<T>::value) {
            if (!j.is_object()) WrongType("an object", j);
            T result;
            for (const auto& [key, item] : j.items()) {
                typename T::mapped_type element{};
                Read(item, element);
                result[KeyFrom<typename T::key_type>(key)] = std::move(element);
            }
            value = std::move(result);
        } else if constexpr (Record<T>) {
            if (!j.is_object()) WrongType("an object", j);
            value.FromJson(j);
        } else {
            static_assert(sizeof(T) == 0, "no JSON form for this type");
        }
    }
}

// Writes one member under its name unless it is default.
template <class T>
void WriteMember(JsonWriter& out, const char* name, const T& value) {
    if (IsDefault(value)) return;
    out.Key(name);
    Write(out, value);
}

// A record as its constructor leaves it.
template <class T>
const T& Fresh() {
    static const T fresh{};
    return fresh;
}

// Writes one member unless both it and a fresh record's are default: a member whose fresh
// value is not its type's default (a flag that is true until the service says otherwise) is
// written whenever it is, since left out it would read back as the fresh value.
template <class T>
void WriteMember(JsonWriter& out, const char* name, const T& value, const T& fresh) {
    if (IsDefault(value) && IsDefault(fresh)) return;
    out.Key(name);
    Write(out, value);
}

template <class T>
void ReadMember(const JsonValue& value, T& member, const char* name) {
    try {
        Read(value, member);
    } catch (const JsonParseError& error) {
        throw JsonParseError(std::string("'") + name + "': " + error.what());
    } catch (const nlohmann::json::exception& error) {
        throw JsonParseError(std::string("'") + name + "': " + error.what());
    }
}

template <class T>
struct Field {
    const char* Name;
    void (*WriteTo)(const T&, JsonWriter&);
    void (*ReadFrom)(T&, const JsonValue&);
};

// The fields of one record with a case-insensitive index by name.
template <class T>
class FieldTable {
public:
    FieldTable(std::initializer_list<Field<T>> fields) : _fields(fields) {
        for (size_t i = 0; i < _fields.size(); ++i) _byName.emplace(_fields[i].Name, i);
    }

    void WriteAll(const T& record, JsonWriter& out) const {
        for (const auto& field : _fields) field.WriteTo(record, out);
    }

    void ReadAll(T& record, const JsonValue& object) const {
        if (object.is_null()) return;
        if (!object.is_object()) WrongType("an object", object);
        for (const auto& [key, value] : object.items()) {
            auto it = _byName.find(std::string_view(key));
            if (it != _byName.end()) _fields[it->second].ReadFrom(record, value);
        }
    }

private:
    std::vector<Field<T>> _fields;
    std::unordered_map<std::string_view, size_t, IgnoreCaseHash, IgnoreCaseEqual> _byName;
};

}  // namespace cv::json

namespace cv {

template <class T>
std::string IJsonConverter::From(const T& obj) const {
    return Write([](JsonWriter& out, const void* value) { json::Write(out, *static_cast<const T*>(value)); }, &obj);
}

template <class T>
std::shared_ptr<T> IJsonConverter::To(std::string_view text) const {
    JsonValue j;
    if (!Parse(text, j)) return nullptr;
    auto result = std::make_shared<T>();
    try {
        json::Read(j, *result);
    } catch (const nlohmann::json::exception& error) {
        throw JsonParseError(error.what());
    }
    return result;
}

}  // namespace cv

#define CV_JSON_FIELD_ENTRY(T, name)                                                         \
    ::cv::json::Field<T>{#name, [](const T& o, ::cv::JsonWriter& j) { ::cv::json::WriteMember(j, #name, o.name); }, \
                         [](T& o, const ::cv::JsonValue& v) { ::cv::json::ReadMember(v, o.name, #name); }},

// A member written also when it is its type's default but a fresh record's is not.
#define CV_JSON_KEPT_FIELD_ENTRY(T, name)                                                              \
    ::cv::json::Field<T>{#name,                                                                        \
                         [](const T& o, ::cv::JsonWriter& j) {                                         \
                             ::cv::json::WriteMember(j, #name, o.name, ::cv::json::Fresh<T>().name);   \
                         },                                                                            \
                         [](T& o, const ::cv::JsonValue& v) { ::cv::json::ReadMember(v, o.name, #name); }},

#define CV_JSON_FIELD_TABLE(T, ENTRY, ...)                                                         \
    [[maybe_unused]] static const ::cv::json::FieldTable<T>& CvJsonFields(const T*) {              \
        static const ::cv::json::FieldTable<T> table{CV_FOR_EACH(ENTRY, T, __VA_ARGS__)};           \
        return table;                                                                              \
    }

#define CV_JSON_RECORD_WITH(T, ENTRY, ...)                                                         \
    CV_JSON_FIELD_TABLE(T, ENTRY, __VA_ARGS__)                                                     \
    void T::ToJson(::cv::JsonWriter& json) const { CvJsonFields(this).WriteAll(*this, json); }     \
    void T::FromJson(const ::cv::JsonValue& json) { CvJsonFields(this).ReadAll(*this, json); }

#define CV_JSON_RECORD_DERIVED_WITH(T, Base, ENTRY, ...)                                           \
    CV_JSON_FIELD_TABLE(T, ENTRY, __VA_ARGS__)                                                     \
    void T::ToJson(::cv::JsonWriter& json) const {                                                 \
        Base::ToJson(json);                                                                        \
        CvJsonFields(this).WriteAll(*this, json);                                                  \
    }                                                                                              \
    void T::FromJson(const ::cv::JsonValue& json) {                                                \
        Base::FromJson(json);                                                                      \
        CvJsonFields(this).ReadAll(*this, json);                                                   \
    }

// Defines T::ToJson and T::FromJson over the named public members, in declaration order.
#define CV_JSON_RECORD(T, ...) CV_JSON_RECORD_WITH(T, CV_JSON_FIELD_ENTRY, __VA_ARGS__)
// The same for a record whose base record's members come first.
#define CV_JSON_RECORD_DERIVED(T, Base, ...) CV_JSON_RECORD_DERIVED_WITH(T, Base, CV_JSON_FIELD_ENTRY, __VA_ARGS__)
// The same for records whose members are not all fresh at their types' defaults (flags that
// are true until the service says otherwise): such a member is written whenever leaving it
// out would read back another value.
#define CV_JSON_RECORD_KEEPING(T, ...) CV_JSON_RECORD_WITH(T, CV_JSON_KEPT_FIELD_ENTRY, __VA_ARGS__)
#define CV_JSON_RECORD_DERIVED_KEEPING(T, Base, ...) \
    CV_JSON_RECORD_DERIVED_WITH(T, Base, CV_JSON_KEPT_FIELD_ENTRY, __VA_ARGS__)
