#pragma once
// An object template: a data-only tree of objects, each naming the component kinds it
// carries. Templates come from the built-in resources and from downloaded content, so
// they only ever name kinds registered in the ComponentKinds table; nothing in a template
// is run as code.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv {

class Asset;

struct ComponentTemplate {
    // The registered kind name ("ScreenConsole", "Camera", ...).
    std::string Kind;
    // Named property texts, read by the kind's factory.
    std::map<std::string, std::string> Properties;
    // The assets that the kind's asset properties name, by property, when the template's
    // bundle brought them.
    std::map<std::string, std::shared_ptr<Asset>> Assets = {};
};

struct ObjectTemplate {
    std::string Name = "GameObject";
    std::string Tag = "Untagged";
    std::string Layer;  // by name; empty for the default layer
    bool Active = true;
    Vec3 Position{0, 0, 0};
    Vec3 EulerAngles{0, 0, 0};
    Vec3 Scale{1, 1, 1};
    std::vector<ComponentTemplate> Components;
    std::vector<ObjectTemplate> Children;
};

}  // namespace cv
