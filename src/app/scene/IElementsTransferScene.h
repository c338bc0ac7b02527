#pragma once
// What the transfer processor needs of the table scene: the scene objects of elements by id.
// The table scene implements it; in a context without the scene layer the processor works
// against NullElementsTransferScene, a table without scene objects.
#include <cstdint>

namespace cv {

class IElementsTransferScene {
public:
    virtual ~IElementsTransferScene() = default;
    // Whether the element has a scene object on the table.
    virtual bool HasSceneElement(int32_t elementId) const = 0;
    // Whether its scene object is being dragged.
    virtual bool IsMoving(int32_t elementId) const = 0;
    // Ends the drag of its scene object, as its input receiver's drag end does.
    virtual void EndDrag(int32_t elementId) = 0;
    // Takes its scene object off the table (deactivates it).
    virtual void Deactivate(int32_t elementId) = 0;
};

}  // namespace cv
