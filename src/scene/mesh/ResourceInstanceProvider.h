#pragma once
// An instance provider of the container that hands out fresh objects made from a built-in
// object template: one per request, each on the provider's layer and named after the
// template's path with a running number ("fx/Spark_0", "fx/Spark_1", ...). The template is
// read on the first request (at scale 1) and kept; the number only grows. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/scene/ObjectTemplate.h"
#include "platform/compose/IInstanceProvider.h"

namespace cv {

class GameObject;

class ResourceInstanceProvider final : public IInstanceProvider {
public:
    ResourceInstanceProvider(std::string resourceName, int32_t layer);

    // A std::shared_ptr<GameObject>, or empty when there is no such template.
    std::any GetInstance(const std::type_info& type) override;
    using IInstanceProvider::GetInstance;

    int32_t Counter() const { return _counter; }

private:
    std::string _resourceName;
    int32_t _layer;
    std::optional<ObjectTemplate> _template;
    int32_t _counter = 0;
};

}  // namespace cv
