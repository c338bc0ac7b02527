/*
 * Keeps a process-wide map from resource path to builder and turns an entry into a fresh template
 * asset on each load. Instantiating runs the builder, and both a missing path and a failing
 * builder end in a logged error and a null result, so callers must check for null.
 */
#include "engine/overlay/WindowTemplate.h"

#include <map>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {
// The transparent comparison lets a string view be looked up without building a string, and the
// ordered map is what sorts the listed paths.
std::map<std::string, WindowTemplate::Builder, std::less<>>& Registered() {
    static std::map<std::string, WindowTemplate::Builder, std::less<>> paths;
    return paths;
}
}  // namespace

std::shared_ptr<GameObject> WindowTemplate::Instantiate(GameObject* parent) const {
    if (IsDestroyed() || !_builder) {
        Log::Error("Window template {0} is destroyed", Name());
        return nullptr;
    }
    // Only exceptions derived from std::exception are turned into null; others pass to the caller.
    try {
        return _builder(parent);
    } catch (const std::exception& error) {
        Log::Error("Window template " + Name() + " failed", error);
        return nullptr;
    }
}

// Registering a path again replaces its builder; templates loaded earlier keep their own copy.
void WindowTemplates::Register(std::string path, WindowTemplate::Builder builder) { Registered()[std::move(path)] = std::move(builder); }

bool WindowTemplates::Has(std::string_view path) { return Registered().find(path) != Registered().end(); }

std::vector<std::string> WindowTemplates::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, builder] : Registered()) paths.push_back(path);
    return paths;
}

std::shared_ptr<WindowTemplate> WindowTemplates::Load(std::string_view path) {
    auto it = Registered().find(path);
    if (it == Registered().end()) {
        Log::Error("No built-in window template at {0}", std::string(path));
        return nullptr;
    }
    auto slash = path.find_last_of('/');
    // "GUI/preloader/StartupBackground" gives "StartupBackground"; a path without a slash is the
    // name itself.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return std::make_shared<WindowTemplate>(std::move(name), it->second);
}

}  // namespace cv
