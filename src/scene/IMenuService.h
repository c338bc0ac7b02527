#pragma once
// The table operations the scene's controllers ask of the menu service, which a layer above
// implements: the deck's deal and take gestures, the one-shot deck stack modifier its
// stacking reads, and showing an element's actions again after its take count changed.
#include <cstdint>

namespace cv {

class Element;
class IContainer;
class SceneElement;

class IMenuService {
public:
    virtual ~IMenuService() = default;
    // Deals `value` elements of the container to every receiving seat.
    virtual void GiveElementsFixed(IContainer* container, int32_t value) = 0;
    // Moves the element into the local player's hand.
    virtual void TakeToHand(SceneElement* element) = 0;
    // Reads and clears the modifier.
    virtual bool DeckStackMod() = 0;
    virtual void UpdateElementActions(Element* element) = 0;
};

}  // namespace cv
