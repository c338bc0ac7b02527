#pragma once
// The properties a component kind reads from its template entry. Every value is a text of
// a fixed form, checked when a template is read, so content with a bad value is refused
// whole before anything of it is built:
//   Text     any text
//   Number   a finite decimal number within the spec's range ("0.25", "-3e2")
//   Integer  a whole decimal number within the range ("2000")
//   Bool     "true" or "false"
//   Vector3  three numbers separated by commas ("0, 1.5, 0"), each within the range
//   Color    "#RRGGBB" or "#RRGGBBAA", hexadecimal
//   Asset    the name of an asset of the spec's type, which the template's bundle brings
// Properties a kind does not name are ignored.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/EngineMath.h"

namespace cv {

struct ComponentTemplate;

enum class PropertyForm : int32_t { Text, Number, Integer, Bool, Vector3, Color, Asset };

struct PropertySpec {
    std::string Name;
    PropertyForm Form = PropertyForm::Text;
    // The range of a Number, an Integer and each number of a Vector3.
    double Min = std::numeric_limits<float>::lowest();
    double Max = std::numeric_limits<float>::max();
    // The type name of an Asset ("Mesh", "Texture2D").
    std::string AssetType = {};
};

class TemplateProperties {
public:
    static constexpr double FloatMax = std::numeric_limits<float>::max();

    static std::optional<float> ReadNumber(std::string_view text, double min = -FloatMax, double max = FloatMax);
    static std::optional<int32_t> ReadInteger(std::string_view text, double min = -FloatMax, double max = FloatMax);
    static std::optional<bool> ReadBool(std::string_view text);
    static std::optional<Vec3> ReadVector3(std::string_view text, double min = -FloatMax, double max = FloatMax);
    static std::optional<Vec4> ReadColor(std::string_view text);

    // Whether a text has the form the spec asks for; `error` says why not.
    static bool Check(const PropertySpec& spec, std::string_view text, std::string* error = nullptr);

    // A property of a template entry read in its spec's form; none when the entry does not
    // give it. A text of another form fails with std::invalid_argument naming the kind and
    // the property: a template read from content was checked already, one made in code is
    // checked here (and the template build logs the failed component).
    static const std::string* Text(const ComponentTemplate& entry, std::string_view name);
    static std::optional<float> Number(const ComponentTemplate& entry, const PropertySpec& spec);
    static std::optional<int32_t> Integer(const ComponentTemplate& entry, const PropertySpec& spec);
    static std::optional<bool> Flag(const ComponentTemplate& entry, const PropertySpec& spec);
    static std::optional<Vec3> Vector(const ComponentTemplate& entry, const PropertySpec& spec);
    static std::optional<Vec4> Colour(const ComponentTemplate& entry, const PropertySpec& spec);
};

}  // namespace cv
