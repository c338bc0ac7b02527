#pragma once
// A window template: the C++ factory that builds one window's object tree (its widgets and
// the view on its root), held in the resource store like any other asset. Built-in
// templates are registered by resource path (for instance "GUI/preloader/StartupBackground")
// in WindowTemplates; content bundles may still bring data-only object templates.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace cv {

class GameObject;

class WindowTemplate final : public Asset {
public:
    // Builds the window's tree under `parent`, inactive: the caller activates it.
    using Builder = std::function<std::shared_ptr<GameObject>(GameObject* parent)>;

    WindowTemplate(std::string name, Builder builder) : Asset(std::move(name)), _builder(std::move(builder)) {}
    static constexpr std::string_view StaticTypeName() { return "WindowTemplate"; }
    std::string_view TypeName() const override { return StaticTypeName(); }

    // A new copy under `parent`, inactive; none (logged) when the template is destroyed or
    // its builder fails.
    std::shared_ptr<GameObject> Instantiate(GameObject* parent) const;

protected:
    void Release() override { _builder = nullptr; }

private:
    Builder _builder;
};

// The built-in window templates by resource path.
class WindowTemplates {
public:
    static void Register(std::string path, WindowTemplate::Builder builder);
    static bool Has(std::string_view path);
    // Every registered path, in order.
    static std::vector<std::string> Paths();
    // The template at a path, as a new asset named after the path's last part; none with a
    // logged error for an unknown path.
    static std::shared_ptr<WindowTemplate> Load(std::string_view path);
};

}  // namespace cv
