#pragma once
// Builds the engine object of an element: the object with its scene element and views, or
// null when the kind cannot be built. The registry creates every element object through it.
#include <memory>

namespace cv {

class Element;
class GameObject;

class IElementFactory {
public:
    virtual ~IElementFactory() = default;
    virtual std::shared_ptr<GameObject> CreateElement(const std::shared_ptr<Element>& element) = 0;
};

}  // namespace cv
