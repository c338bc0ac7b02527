/*
 * Turns JSON text into a tree of object templates, then in a separate step ties the assets its
 * components name to them. Parsing descends object by object and throws at the first fault, which
 * the entry point turns into an error text and no result, so a half-read tree never gets out.
 * Resolving walks the finished tree and reports by return value instead. It needs the property
 * texts that parsing stored, so it comes second.
 */
#include "engine/content/TemplateAsset.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/scene/Templates.h"
#include "service/json/JsonRecord.h"

namespace cv {
namespace {

using Json = JsonValue;

// Thrown from any depth of the reading to abandon the whole template; Parse catches it by its base
// class.
struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only a missing key gives the fallback; a key that is present with another type, null included,
// is an error.
Vec3 ReadVec3(const Json& value, const char* key, Vec3 fallback) {
    auto it = value.find(key);
    if (it == value.end()) return fallback;
    if (!it->is_array() || it->size() != 3) throw TemplateError(std::string("\"") + key + "\" is not an array of three numbers");
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) throw TemplateError(std::string("\"") + key + "\" is not an array of three numbers");
        // A number beyond the float range would become infinite and spoil every pose below it.
        const double number = (*it)[i].get<double>();
        // Written as a negated comparison so that NaN is refused too. 1e39 is a fine double but
        // lies beyond the largest float, about 3.4e38.
        if (!(std::abs(number) <= std::numeric_limits<float>::max()))
            throw TemplateError(std::string("\"") + key + "\" holds a number out of range");
        out[i] = static_cast<float>(number);
    }
    return out;
}

std::string ReadText(const Json& value, const char* key, std::string fallback) {
    auto it = value.find(key);
    if (it == value.end()) return fallback;
    if (!it->is_string()) throw TemplateError(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

// `depth` is passed by value and grows along one branch, while `count` is one counter shared by
// the whole tree. The root has depth 0, so depth 32 is still read and 33 refused; the 4096th
// object passes and the next one fails. Both are checked before anything of the object is read.
ObjectTemplate ReadObject(const Json& value, int depth, int& count) {
    if (depth > TemplateAsset::MaxDepth) throw TemplateError("the template is nested too deeply");
    if (++count > TemplateAsset::MaxObjects) throw TemplateError("the template has too many objects");
    if (!value.is_object()) throw TemplateError("an object of the template is not a JSON object");
    ObjectTemplate out;
    // The fallbacks are the defaults of the fresh template, so a key left out keeps its default.
    out.Name = ReadText(value, "Name", out.Name);
    out.Tag = ReadText(value, "Tag", out.Tag);
    out.Layer = ReadText(value, "Layer", out.Layer);
    if (auto it = value.find("Active"); it != value.end()) {
        if (!it->is_boolean()) throw TemplateError("\"Active\" is not a bool");
        out.Active = it->get<bool>();
    }
    out.Position = ReadVec3(value, "Position", out.Position);
    out.EulerAngles = ReadVec3(value, "EulerAngles", out.EulerAngles);
    out.Scale = ReadVec3(value, "Scale", out.Scale);
    if (auto it = value.find("Components"); it != value.end()) {
        if (!it->is_array()) throw TemplateError("\"Components\" is not an array");
        for (const auto& entry : *it) {
            if (!entry.is_object()) throw TemplateError("a component is not a JSON object");
            ComponentTemplate component;
            component.Kind = ReadText(entry, "Kind", "");
            // A component without a kind arrives here with an empty one and is looked up like any
            // other.
            if (!Templates::HasKind(component.Kind))
                throw TemplateError("unknown component kind \"" + component.Kind + "\" in object \"" + out.Name + "\"");
            if (auto props = entry.find("Properties"); props != entry.end()) {
                if (!props->is_object()) throw TemplateError("\"Properties\" is not a JSON object");
                for (const auto& [key, text] : props->items()) {
                    // Values stay texts even for numbers: "5" in quotes is accepted, a bare 5 is
                    // not.
                    if (!text.is_string()) throw TemplateError("property \"" + key + "\" is not a text");
                    component.Properties[key] = text.get<std::string>();
                }
            }
            // Runs after the loop because the check takes the component with all its properties
            // gathered.
            if (std::string why; !Templates::CheckProperties(component, &why))
                throw TemplateError(why + " in object \"" + out.Name + "\"");
            out.Components.push_back(std::move(component));
        }
    }
    if (auto it = value.find("Children"); it != value.end()) {
        if (!it->is_array()) throw TemplateError("\"Children\" is not an array");
        for (const auto& child : *it) out.Children.push_back(ReadObject(child, depth + 1, count));
    }
    return out;
}

// Handles an object's own components before its children and stops at the first asset not found.
// Assets filled in before that stay in the tree, so after a failure it is only partly resolved.
bool Resolve(ObjectTemplate& object, const TemplateAsset::AssetFinder& find, std::string* error) {
    for (auto& component : object.Components) {
        const auto* specs = Templates::PropertiesOf(component.Kind);
        if (!specs) continue;
        for (const auto& spec : *specs) {
            auto name = component.Properties.find(spec.Name);
            // A property that the template leaves out is no error; its asset entry is simply not
            // set.
            if (spec.Form != PropertyForm::Asset || name == component.Properties.end()) continue;
            auto asset = find(name->second, spec.AssetType);
            if (!asset) {
                if (error)
                    *error = component.Kind + " of object \"" + object.Name + "\" names the " + spec.AssetType + " \"" +
                             name->second + "\", which is not there";
                return false;
            }
            // Keyed by the property's name, not the asset's; the asset's name remains in
            // Properties.
            component.Assets[spec.Name] = std::move(asset);
        }
    }
    for (auto& child : object.Children)
        if (!Resolve(child, find, error)) return false;
    return true;
}

}  // namespace

bool TemplateAsset::ResolveAssets(ObjectTemplate& root, const AssetFinder& find, std::string* error) {
    return Resolve(root, find, error);
}

std::optional<ObjectTemplate> TemplateAsset::Parse(std::string_view text, std::string* error) {
    try {
        // The project's reader refuses deep nesting as it parses; the reader below checks
        // the template's own, smaller depth.
        Json value;
        json::ParseText(text, value, "The template is refused: ");
        int count = 0;
        return ReadObject(value, 0, count);
    } catch (const std::exception& failure) {
        // Catches the JSON reader's exceptions as well as those thrown here, so both reach the
        // caller as a text.
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

}  // namespace cv
