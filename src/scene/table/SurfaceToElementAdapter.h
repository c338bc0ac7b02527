#pragma once
// Lets a surface table stand in for a scene element where an element's identity and
// transform are asked for: pieces snap to the surface's magnetic points through it, and an
// element with only the ground plane below finds the surface through it. On the surface
// table's container object.
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "scene/elements/ISceneElementInfo.h"

namespace cv {

class SurfaceToElementAdapter final : public Component, public ISceneElementInfo {
public:
    SurfaceToElementAdapter() = default;

    void Init(int64_t id, std::shared_ptr<Element> element) {
        _elementId = id;
        _element = std::move(element);
    }

    bool IsActive() const override { return true; }
    int64_t ElementId() const override { return _elementId; }
    std::shared_ptr<Element> DomainElement() const override { return _element; }
    Transform& CachedTransform() const override { return GetTransform(); }

private:
    int64_t _elementId = 0;
    std::shared_ptr<Element> _element;
};

}  // namespace cv
