#pragma once
// What the scene asks of the element factory: the object of a domain element, and the
// loading placeholders of elements whose content is still on its way.
#include <cstdint>
#include <memory>

namespace cv {

class Element;
class GameObject;
class PlaceholderView;

class IElementFactory {
public:
    virtual ~IElementFactory() = default;
    // Loads the placeholder template and starts an empty placeholder map.
    virtual void Init() = 0;
    // A new placeholder registered under the id; null when none can be made.
    virtual std::shared_ptr<PlaceholderView> CreatePlaceholder(int32_t elementId) = 0;
    // The placeholder of an added element, made when missing, taken out of the map (the caller
    // owns it from now on), sized and placed; null when none can be made.
    virtual std::shared_ptr<PlaceholderView> UpdatePlaceholder(const std::shared_ptr<Element>& element) = 0;
    // Disposes the placeholder registered under the id; an id without one is ignored.
    virtual void RemovePlaceholder(int64_t elementId) = 0;
    // The element's object with its scene element not yet initialised; null for what is not
    // built (a missing element, an unknown representation or kind, a random element whose kind
    // cannot be read).
    virtual std::shared_ptr<GameObject> CreateElement(const std::shared_ptr<Element>& element) = 0;
};

}  // namespace cv
