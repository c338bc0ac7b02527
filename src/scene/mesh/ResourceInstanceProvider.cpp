/*
 * Turns a template path into numbered objects: the first request that finds the template keeps its
 * own copy, and later requests instantiate from that copy without another lookup.
 */
#include "scene/mesh/ResourceInstanceProvider.h"

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace cv {

ResourceInstanceProvider::ResourceInstanceProvider(std::string resourceName, int32_t layer)
    : _resourceName(std::move(resourceName)), _layer(layer) {}

std::any ResourceInstanceProvider::GetInstance(const std::type_info&) {
    if (!_template) {
        const ObjectTemplate* found = Templates::Get(_resourceName);
        // A failed lookup is not remembered, so the next request looks the path up again.
        if (!found) {
            Log::Error("No object template at '{0}' to make instances of", _resourceName);
            return {};
        }
        _template = *found;
        _template->Scale = Vec3(1);
    }
    auto instance = Templates::Instantiate(*_template);
    if (!instance) return {};
    instance->SetLayer(_layer);
    // The number advances only once an instance exists, so a failed instantiation leaves no gap.
    instance->SetName(_resourceName + "_" + std::to_string(_counter++));
    return instance;
}

}  // namespace cv
