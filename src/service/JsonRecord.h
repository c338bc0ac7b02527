/*
 * Converts C++ values to JSON trees and back, choosing the conversion at compile time from the
 * type of each value. CV_JSON_RECORD gives a record one static FieldTable of names, writers and
 * readers: ToJson walks it in order, while FromJson looks up each incoming key in it. The entries
 * go through WriteMember and ReadMember to Write and Read, which call ToJson and FromJson again
 * for nested records, so the recursion follows the shape of the data. IJsonConverter::From and To
 * are the outer ends, where the tree meets text.
 */
#pragma once
// The record-descriptor mechanism: one set of reading and writing rules for every record.
// Include only from .cpp files; it brings in the whole JSON library.
//
// Writing: members in declaration order (base members first), compact; members that are
// null or hold their type's default (0, false, empty text, empty plain list, absent
// optional, null pointer) are left out; a record held by value is always written, so a zero
// vector is "{}"; an engaged optional is written even when it holds 0 or an empty list.
// Floats are written as the shortest text that reads back to the same float, enums as
// numbers, enum-keyed dictionaries by member name, byte arrays as Base64.
// Reading: keys matched without regard to case, unknown keys ignored, missing keys and null
// values keep the constructor's value, lists replaced, enums from numbers or names; a value
// of the wrong type raises JsonParseError.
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

#include "base/EnumNames.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Preprocessor.h"
#include "service/IJsonConverter.h"
#include "service/Json.h"

namespace cv::json {

std::string ToLower(std::string_view text);
std::string Base64Encode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Base64Decode(std::string_view text);
// Marked noreturn so that ReadInteger, which returns a value, can end on a call to it.
[[noreturn]] void WrongType(const char* expected, const JsonValue& value);
// The number a float is written as: the shortest decimal text that reads back to it.
double FloatForJson(float value);

// These traits match the bare template only. They work in Write and IsDefault because T deduced
// from a const T& parameter has already lost its const.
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

// Recognises a record by its two methods, with no base class needed. Both must be present: a type
// with ToJson alone ends in the static_assert of Write.
template <class T>
concept Record = requires(const T& c, T& m, JsonValue& out, const JsonValue& in) {
    c.ToJson(out);
    m.FromJson(in);
};

template <class T>
void Write(JsonValue& j, const T& value);
template <class T>
void Read(const JsonValue& j, T& value);

// Whether a member is left out when written.
template <class T>
bool IsDefault(const T& value) {
    // Leaving a value out is lossless only where the constructor sets the same default. An int
    // member constructed as 5 and now 0 would be omitted here and read back as 5; such a member
    // needs WriteMemberAlways.
    if constexpr (std::is_same_v<T, bool>) return !value;
    else if constexpr (std::is_enum_v<T>) return static_cast<std::underlying_type_t<T>>(value) == 0;
    else if constexpr (std::is_arithmetic_v<T>) return value == T{};
    else if constexpr (std::is_same_v<T, std::string>) return value.empty();
    else if constexpr (IsOptional<T>::value) return !value.has_value();
    else if constexpr (IsSharedPtr<T>::value) return value == nullptr;
    else if constexpr (IsVector<T>::value || IsMap<T>::value) return value.empty();
    else if constexpr (std::is_same_v<T, JsonValue>) return value.is_null();
    else return false;  // records held by value
}

// JSON keys must be text, so an enum key becomes its member name and an integer key its decimal
// digits. KeyFrom is the inverse, and the two must change together.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) return EnumName(key);
    else if constexpr (std::is_same_v<K, std::string>) return key;
    else return std::to_string(key);
}

// Throws on a key it cannot convert instead of skipping the entry, so one bad key fails the whole
// dictionary.
template <class K>
K KeyFrom(const std::string& text) {
    if constexpr (std::is_enum_v<K>) {
        auto parsed = EnumParse<K>(text);
        if (!parsed) throw JsonParseError("Unknown enumeration key '" + text + "'");
        return *parsed;
    } else if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K key{};
        auto result = std::from_chars(text.data(), text.data() + text.size(), key);
        // The pointer test demands that the whole text was used. For an int key "12x", from_chars
        // reports no error but stops at the x, and only this test refuses it. Leading blanks and a
        // plus sign are refused as well.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            throw JsonParseError("Invalid dictionary key '" + text + "'");
        return key;
    }
}

// Replaces whatever j held with the JSON form of the value. The first matching branch wins, so a
// special case has to stand before the general one that would also accept it, as byte vectors do
// before other vectors.
template <class T>
void Write(JsonValue& j, const T& value) {
    if constexpr (std::is_same_v<T, bool>) j = value;
    else if constexpr (std::is_enum_v<T>) j = static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_same_v<T, float>) {
        // Plain widening would turn 0.1f into 0.10000000149011612, whereas FloatForJson yields
        // 0.1. JSON has no NaN or infinity, so those become null, and reading that null keeps the
        // constructor's value.
        if (std::isfinite(value)) j = FloatForJson(value);
        else j = nullptr;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(value)) j = static_cast<double>(value);
        else j = nullptr;
    } else if constexpr (std::is_integral_v<T>) j = value;
    else if constexpr (std::is_same_v<T, std::string>) j = value;
    else if constexpr (std::is_same_v<T, JsonValue>) j = value;
    else if constexpr (IsOptional<T>::value) {
        // The wrapper leaves no trace in the JSON: an optional holding 5 is written as 5. An empty
        // one becomes null, which keeps its place inside a list, as in [1,null,3].
        if (value) Write(j, *value);
        else j = nullptr;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value) Write(j, *value);
        else j = nullptr;
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) j = Base64Encode(value);
    else if constexpr (IsVector<T>::value) {
        // Starting from array() makes an empty list come out as [] and not as null. Elements skip
        // the IsDefault test, since dropping one would shift the rest: {0, 7} gives [0,7].
        j = JsonValue::array();
        for (const auto& item : value) {
            JsonValue element;
            Write(element, item);
            j.push_back(std::move(element));
        }
    } else if constexpr (IsMap<T>::value) {
        // An entry is kept even when its value is the default, because the key itself is
        // information: a count of 0 under "A" gives {"A":0}.
        j = JsonValue::object();
        for (const auto& [key, item] : value) {
            JsonValue element;
            Write(element, item);
            j[KeyText(key)] = std::move(element);
        }
    } else if constexpr (Record<T>) {
        // Set before ToJson runs, so a record that writes no members is still an object and not
        // null.
        j = JsonValue::object();
        value.ToJson(j);
    } else {
        // The condition depends on T, so it is checked only for a type that reaches this branch; a
        // plain false could reject the template itself.
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// Accepts three spellings of the same number, 5, 5.0 and "5", and throws through WrongType for
// anything else.
template <class T>
T ReadInteger(const JsonValue& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // The parser stores non-negative integers as unsigned, so values above the int64_t maximum
        // can only be read correctly here. For a uint8_t, 255 passes and 256 is refused.
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) WrongType("an integer in range", j);
            return static_cast<T>(v);
        }
        auto v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            // The sign is tested before the cast, because -1 cast to uint64_t becomes
            // 18446744073709551615, which would pass the range test when T is uint64_t.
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
        double d = j.get<double>();
        // Refuses 2.5 but takes 2.0. For an int32_t, 3000000000.0 is stopped here, ahead of a cast
        // whose result would be undefined.
        if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max()))
            WrongType("an integer", j);
        return static_cast<T>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        T v{};
        auto result = std::from_chars(s.data(), s.data() + s.size(), v);
        // Text with trailing characters, or a number too large for T such as "300" for a uint8_t,
        // falls through to the error below.
        if (result.ec == std::errc() && result.ptr == s.data() + s.size()) return v;
    }
    WrongType("an integer", j);
}

// Fills value from j. A null clears an optional or a shared pointer, even one the constructor had
// filled, but leaves a value of another type as it was.
template <class T>
void Read(const JsonValue& j, T& value) {
    if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
        } else {
            // Reads into a fresh value, so nothing of an earlier content is merged in, and a throw
            // leaves the old optional untouched.
            typename T::value_type inner{};
            Read(j, inner);
            value = std::move(inner);
        }
        return;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) {
            value.reset();
        } else {
            // Makes a new object instead of changing the one pointed to, so other holders of the
            // old pointer see no change.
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
            // Text is accepted in any letter case, so "TRUE" works, but numbers are not: 1 raises
            // an error.
            if (j.is_boolean()) value = j.get<bool>();
            else if (j.is_string() && detail::EqualsIgnoreCase(j.get_ref<const std::string&>(), "true")) value = true;
            else if (j.is_string() && detail::EqualsIgnoreCase(j.get_ref<const std::string&>(), "false")) value = false;
            else WrongType("a boolean", j);
        } else if constexpr (std::is_enum_v<T>) {
            if (j.is_string()) {
                auto parsed = EnumParse<T>(j.get_ref<const std::string&>());
                if (!parsed) WrongType("an enumeration value", j);
                value = *parsed;
            } else {
                // The number is not compared with the named members, so an unnamed one is kept and
                // written back as the same number.
                value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j));
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (j.is_number()) value = static_cast<T>(j.get<double>());
            else if (j.is_string()) {
                const auto& s = j.get_ref<const std::string&>();
                double d = 0;
                auto result = std::from_chars(s.data(), s.data() + s.size(), d);
                if (result.ec != std::errc() || result.ptr != s.data() + s.size()) WrongType("a number", j);
                value = static_cast<T>(d);
            } else WrongType("a number", j);
        } else if constexpr (std::is_integral_v<T>) {
            value = ReadInteger<T>(j);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Scalars are accepted as text: true gives "True" and 12 gives "12". Floats are tested
            // ahead of is_number, which also holds for them, so that they go through ShortestText
            // and not dump.
            if (j.is_string()) value = j.get<std::string>();
            else if (j.is_boolean()) value = j.get<bool>() ? "True" : "False";
            else if (j.is_number_float()) value = ShortestText(j.get<double>());
            else if (j.is_number()) value = j.dump();
            else WrongType("a string", j);
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
            if (j.is_string()) value = Base64Decode(j.get_ref<const std::string&>());
            else if (j.is_array()) {
                // Bytes are written as Base64, but a list of numbers is readable too; an item
                // outside 0 to 255 throws in ReadInteger.
                value.clear();
                for (const auto& item : j) value.push_back(ReadInteger<uint8_t>(item));
            } else WrongType("a Base64 string", j);
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) WrongType("an array", j);
            // Built aside and moved in at the end, so an item that throws leaves the old list
            // whole.
            T result;
            result.reserve(j.size());
            for (const auto& item : j) {
                // Value-initialised because a null item leaves the element as it is: [1,null,3]
                // read into integers gives 1, 0, 3.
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
                // Different texts can convert to one key, such as "7" and "007" for an int; the
                // one visited last then stands.
                result[KeyFrom<typename T::key_type>(key)] = std::move(element);
            }
            value = std::move(result);
        } else if constexpr (Record<T>) {
            if (!j.is_object()) WrongType("an object", j);
            // Reads into the existing record, not a fresh one, which is how members missing from
            // the JSON keep their values.
            value.FromJson(j);
        } else {
            static_assert(sizeof(T) == 0, "no JSON form for this type");
        }
    }
}

// Writes one member under its name unless it is default.
template <class T>
void WriteMember(JsonValue& object, const char* name, const T& value) {
    if (IsDefault(value)) return;
    JsonValue element;
    Write(element, value);
    object[name] = std::move(element);
}

// Writes one member under its name whatever its value (members whose default is not the
// type's default).
template <class T>
void WriteMemberAlways(JsonValue& object, const char* name, const T& value) {
    // With no IsDefault test, an empty optional or null pointer appears as an explicit null.
    JsonValue element;
    Write(element, value);
    object[name] = std::move(element);
}

// Puts the member's name in front of an error. Nested records pass through here at each level, so
// the names form a path from the outside in, such as 'Pos': 'Y': and then the cause. Library
// exceptions become JsonParseError here, so the levels above handle one type.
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

// Plain function pointers suffice because the lambdas made by CV_JSON_FIELD_ENTRY capture nothing;
// the member is compiled into each of them.
template <class T>
struct Field {
    const char* Name;
    void (*WriteTo)(const T&, JsonValue&);
    void (*ReadFrom)(T&, const JsonValue&);
};

// The fields of one record with a case-insensitive index by name.
template <class T>
class FieldTable {
public:
    FieldTable(std::initializer_list<Field<T>> fields) : _fields(fields) {
        // emplace keeps the first entry, so of two names that differ only in case, both are
        // written but only the first listed is read.
        for (size_t i = 0; i < _fields.size(); ++i) _byName.emplace(ToLower(_fields[i].Name), i);
    }

    void WriteAll(const T& record, JsonValue& object) const {
        // An existing object is kept, because for a derived record Base::ToJson has already put
        // its members there.
        if (!object.is_object()) object = JsonValue::object();
        for (const auto& field : _fields) field.WriteTo(record, object);
    }

    // Goes by the keys of the input, not by the fields, so a missing key never touches its member.
    // Keys are lowered with the same ToLower as the index: "posX" and "PosX" both find "posx".
    void ReadAll(T& record, const JsonValue& object) const {
        if (object.is_null()) return;
        if (!object.is_object()) WrongType("an object", object);
        for (const auto& [key, value] : object.items()) {
            auto it = _byName.find(ToLower(key));
            if (it != _byName.end()) _fields[it->second].ReadFrom(record, value);
        }
    }

private:
    // Must not change after construction, since _byName stores positions in it.
    std::vector<Field<T>> _fields;
    std::unordered_map<std::string, size_t> _byName;
};

}  // namespace cv::json

namespace cv {

// The outermost value has no default test, so a record whose members are all default still gives
// an object.
template <class T>
std::string IJsonConverter::From(const T& obj) const {
    JsonValue j;
    json::Write(j, obj);
    return Serialize(j);
}

template <class T>
std::shared_ptr<T> IJsonConverter::To(std::string_view text) const {
    JsonValue j;
    // Ends in a null pointer, not a default-built T, so the caller has to test the result.
    if (!Parse(text, j)) return nullptr;
    auto result = std::make_shared<T>();
    // ReadMember converts library errors only for record members. A list or plain value at the top
    // does not pass through it, so the conversion is repeated here.
    try {
        json::Read(j, *result);
    } catch (const nlohmann::json::exception& error) {
        throw JsonParseError(error.what());
    }
    return result;
}

}  // namespace cv

// The trailing comma lets CV_FOR_EACH lay the entries side by side in the table's initializer. The
// member's name is also its JSON key, so renaming a member changes the written format.
#define CV_JSON_FIELD_ENTRY(T, name)                                                         \
    ::cv::json::Field<T>{#name, [](const T& o, ::cv::JsonValue& j) { ::cv::json::WriteMember(j, #name, o.name); }, \
                         [](T& o, const ::cv::JsonValue& v) { ::cv::json::ReadMember(v, o.name, #name); }},

// Defines T::ToJson and T::FromJson over the named public members, in declaration order.
#define CV_JSON_RECORD(T, ...)                                                                     \
    [[maybe_unused]] static const ::cv::json::FieldTable<T>& CvJsonFields(const T*) {              \
        static const ::cv::json::FieldTable<T> table{CV_FOR_EACH(CV_JSON_FIELD_ENTRY, T, __VA_ARGS__)}; \
        return table;                                                                              \
    }                                                                                              \
    void T::ToJson(::cv::JsonValue& json) const { CvJsonFields(this).WriteAll(*this, json); }      \
    void T::FromJson(const ::cv::JsonValue& json) { CvJsonFields(this).ReadAll(*this, json); }

// The same for a record whose base record's members come first.
#define CV_JSON_RECORD_DERIVED(T, Base, ...)                                                       \
    [[maybe_unused]] static const ::cv::json::FieldTable<T>& CvJsonFields(const T*) {              \
        static const ::cv::json::FieldTable<T> table{CV_FOR_EACH(CV_JSON_FIELD_ENTRY, T, __VA_ARGS__)}; \
        return table;                                                                              \
    }                                                                                              \
    void T::ToJson(::cv::JsonValue& json) const {                                                  \
        Base::ToJson(json);                                                                        \
        CvJsonFields(this).WriteAll(*this, json);                                                  \
    }                                                                                              \
    void T::FromJson(const ::cv::JsonValue& json) {                                                \
        Base::FromJson(json);                                                                      \
        CvJsonFields(this).ReadAll(*this, json);                                                   \
    }
