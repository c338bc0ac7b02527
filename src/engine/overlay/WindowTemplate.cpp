#include "engine/overlay/WindowTemplate.h"

#include <map>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {
std::map<std::string, WindowTemplate::Builder, std::less<>>& Paths() {
    static std::map<std::string, WindowTemplate::Builder, std::less<>> paths;
    return paths;
}
}  // namespace

std::shared_ptr<GameObject> WindowTemplate::Instantiate(GameObject* parent) const {
    if (IsDestroyed() || !_builder) {
        Log::Error("Window template {0} is destroyed", Name());
        return nullptr;
    }
    try {
        return _builder(parent);
    } catch (const std::exception& error) {
        Log::Error("Window template " + Name() + " failed", error);
        return nullptr;
    }
}

void WindowTemplates::Register(std::string path, WindowTemplate::Builder builder) { Paths()[std::move(path)] = std::move(builder); }

bool WindowTemplates::Has(std::string_view path) { return Paths().find(path) != Paths().end(); }

std::shared_ptr<WindowTemplate> WindowTemplates::Load(std::string_view path) {
    auto it = Paths().find(path);
    if (it == Paths().end()) {
        Log::Error("No built-in window template at {0}", std::string(path));
        return nullptr;
    }
    auto slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return std::make_shared<WindowTemplate>(std::move(name), it->second);
}

}  // namespace cv
