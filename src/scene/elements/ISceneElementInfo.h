#pragma once
// What the scene asks of an element, or of the table surface standing in for one, when it
// looks at what lies under another element.
#include <cstdint>
#include <memory>

namespace cv {

class Element;
class Transform;

class ISceneElementInfo {
public:
    virtual ~ISceneElementInfo() = default;
    virtual bool IsActive() const = 0;
    virtual int64_t ElementId() const = 0;
    virtual std::shared_ptr<Element> DomainElement() const = 0;
    virtual Transform& CachedTransform() const = 0;
};

}  // namespace cv
