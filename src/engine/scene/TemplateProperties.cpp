/*
 * Turns property texts into typed values and refuses anything that doesn't fit the form exactly.
 * The Read functions do the parsing and answer none on failure; Check runs the one for the spec's
 * form and words the error. The entry readers look a property up first, so a missing one gives
 * none while a malformed one throws with the text from Check.
 */
#include "engine/scene/TemplateProperties.h"

#include <charconv>
#include <cmath>

#include <stdexcept>

#include "base/HexDigit.h"
#include "engine/scene/ObjectTemplate.h"

namespace cv {
namespace {

// Strips spaces and tabs only; a line break stays and makes a number or a bool fail.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<double> ReadDouble(std::string_view text, double min, double max) {
    text = Trim(text);
    double value = 0;
    // The whole text must be used up: "1.5x" parses as 1.5 but stops before the x and is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" too; the range check leaves them out.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // Written as a negated range test because each comparison with NaN is false, so NaN is refused
    // as well.
    if (!(value >= min && value <= max)) return std::nullopt;
    return value;
}

const char* FormName(PropertyForm form) {
    switch (form) {
        case PropertyForm::Number: return "a number";
        case PropertyForm::Integer: return "a whole number";
        case PropertyForm::Bool: return "true or false";
        case PropertyForm::Vector3: return "three numbers";
        case PropertyForm::Color: return "a colour";
        case PropertyForm::Asset: return "an asset name";
        case PropertyForm::Text: break;
    }
    return "a text";
}

}  // namespace

std::optional<float> TemplateProperties::ReadNumber(std::string_view text, double min, double max) {
    // The range is narrowed to what a float can hold, so the cast below can't overflow, even for a
    // spec with wider limits.
    auto value = ReadDouble(text, std::max(min, -FloatMax), std::min(max, FloatMax));
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int32_t> TemplateProperties::ReadInteger(std::string_view text, double min, double max) {
    text = Trim(text);
    int32_t value = 0;
    // "2.0" stops at the point and is refused, and a value too large for 32 bits comes back as an
    // error, not wrapped.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<bool> TemplateProperties::ReadBool(std::string_view text) {
    text = Trim(text);
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<Vec3> TemplateProperties::ReadVector3(std::string_view text, double min, double max) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        const auto comma = text.find(',');
        // The first two numbers must be followed by a comma and the third must not: "1,2" fails on
        // the second round, "1,2,3,4" on the third.
        if ((i < 2) == (comma == std::string_view::npos)) return std::nullopt;
        // On the last round there is no comma, and the substring runs to the end. Blanks around
        // each number are trimmed by ReadNumber.
        auto number = ReadNumber(text.substr(0, comma), min, max);
        if (!number) return std::nullopt;
        out[i] = *number;
        text = i < 2 ? text.substr(comma + 1) : std::string_view();
    }
    return out;
}

std::optional<Vec4> TemplateProperties::ReadColor(std::string_view text) {
    text = Trim(text);
    // One '#' plus three or four pairs of digits; the exact length also keeps both digit reads
    // below within the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Starts with all four parts at 1, so a colour without an alpha pair is opaque.
    Vec4 out(1);
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0.
        out[static_cast<int>(i)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return out;
}

bool TemplateProperties::Check(const PropertySpec& spec, std::string_view text, std::string* error) {
    bool ok = true;
    switch (spec.Form) {
        case PropertyForm::Text: break;
        case PropertyForm::Number: ok = ReadNumber(text, spec.Min, spec.Max).has_value(); break;
        case PropertyForm::Integer: ok = ReadInteger(text, spec.Min, spec.Max).has_value(); break;
        case PropertyForm::Bool: ok = ReadBool(text).has_value(); break;
        case PropertyForm::Vector3: ok = ReadVector3(text, spec.Min, spec.Max).has_value(); break;
        case PropertyForm::Color: ok = ReadColor(text).has_value(); break;
        // Only asks for a name that isn't blank; whether such an asset exists isn't tested here.
        case PropertyForm::Asset: ok = !Trim(text).empty(); break;
    }
    if (!ok && error) {
        *error = "property \"" + spec.Name + "\" is not " + FormName(spec.Form);
        // Just these forms use Min and Max, so only they mention a range. The quoted text is cut
        // to 64 characters to keep the message short.
        if (spec.Form == PropertyForm::Number || spec.Form == PropertyForm::Integer || spec.Form == PropertyForm::Vector3)
            *error += " within its range";
        *error += ": \"" + std::string(text.substr(0, 64)) + "\"";
    }
    return ok;
}

namespace {
// The reader must match the spec's form: the value comes from the reader, but the error text comes
// from Check, which goes by spec.Form.
template <class T, class Reader>
std::optional<T> ReadEntry(const ComponentTemplate& entry, const PropertySpec& spec, Reader read) {
    const std::string* text = TemplateProperties::Text(entry, spec.Name);
    if (!text) return std::nullopt;
    std::optional<T> value = read(*text);
    if (!value) {
        std::string why;
        // Parses the bad text a second time, only to get the wording of the error.
        TemplateProperties::Check(spec, *text, &why);
        throw std::invalid_argument(entry.Kind + " " + why);
    }
    return value;
}
}  // namespace

// The pointer leads into the entry's own map, so it is valid only while the entry lives and keeps
// that property.
const std::string* TemplateProperties::Text(const ComponentTemplate& entry, std::string_view name) {
    auto it = entry.Properties.find(std::string(name));
    return it == entry.Properties.end() ? nullptr : &it->second;
}

std::optional<float> TemplateProperties::Number(const ComponentTemplate& entry, const PropertySpec& spec) {
    return ReadEntry<float>(entry, spec, [&](const std::string& t) { return ReadNumber(t, spec.Min, spec.Max); });
}

std::optional<int32_t> TemplateProperties::Integer(const ComponentTemplate& entry, const PropertySpec& spec) {
    return ReadEntry<int32_t>(entry, spec, [&](const std::string& t) { return ReadInteger(t, spec.Min, spec.Max); });
}

// Min and Max play no part for a bool, nor for a colour below.
std::optional<bool> TemplateProperties::Flag(const ComponentTemplate& entry, const PropertySpec& spec) {
    return ReadEntry<bool>(entry, spec, [](const std::string& t) { return ReadBool(t); });
}

std::optional<Vec3> TemplateProperties::Vector(const ComponentTemplate& entry, const PropertySpec& spec) {
    return ReadEntry<Vec3>(entry, spec, [&](const std::string& t) { return ReadVector3(t, spec.Min, spec.Max); });
}

std::optional<Vec4> TemplateProperties::Colour(const ComponentTemplate& entry, const PropertySpec& spec) {
    return ReadEntry<Vec4>(entry, spec, [](const std::string& t) { return ReadColor(t); });
}

}  // namespace cv
