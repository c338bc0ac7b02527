#pragma once
// An object template that came as content: a data-only tree of objects naming registered
// component kinds. Decoding refuses a template that names a kind the client does not know,
// so content can never bring behaviour of its own, and one whose properties do not have the
// forms their kinds read (a bad number, colour or flag).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/scene/ObjectTemplate.h"

namespace cv {

class TemplateAsset final : public Asset {
public:
    TemplateAsset(std::string name, ObjectTemplate root) : Asset(std::move(name)), _root(std::move(root)) {}
    static constexpr std::string_view StaticTypeName() { return "TemplateAsset"; }
    std::string_view TypeName() const override { return StaticTypeName(); }
    const ObjectTemplate& Root() const { return _root; }

    // Deepest nesting and most objects a template may have.
    static constexpr int MaxDepth = 32;
    static constexpr int MaxObjects = 4096;

    // Reads a template from its JSON text; none with `error` set for malformed text, a wrong
    // type, too deep or large a tree, or a component kind that is not registered.
    static std::optional<ObjectTemplate> Parse(std::string_view json, std::string* error = nullptr);

    // Finds an asset by name and type name ("Mesh"); null when there is none.
    using AssetFinder = std::function<std::shared_ptr<Asset>(const std::string& name, std::string_view type)>;
    // Fills every component's Assets with what its asset properties name; false, with `error`
    // naming the first, when an asset is not found.
    static bool ResolveAssets(ObjectTemplate& root, const AssetFinder& find, std::string* error = nullptr);

protected:
    void Release() override { _root = ObjectTemplate{}; }

private:
    ObjectTemplate _root;
};

}  // namespace cv
