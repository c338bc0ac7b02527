#pragma once
// The element registry of the scene as its users reach it: every registered scene element,
// one by its element's id, the local player's selected ones and the ones the local player
// controls in a given state, and the ones that own given colliders; how many there are, and
// their removal.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cv {

class Collider;
class SceneElement;

class IGameElements {
public:
    virtual ~IGameElements() = default;
    // The registered scene elements that still exist, in registration order.
    virtual std::vector<SceneElement*> All() const = 0;
    // The scene element of the element id; null for none.
    virtual SceneElement* GetById(int32_t elementId) const = 0;
    // The scene elements of the elements the local player has selected, in selection order;
    // elements without one are left out.
    virtual std::vector<SceneElement*> GetSelected() const = 0;
    // The scene elements of the elements the local player controls, in the model's order:
    // moving, rotating, either (GetMovingOrRotating), and either to fall at a release
    // (GetToFall).
    virtual std::vector<SceneElement*> GetMoving() const = 0;
    virtual std::vector<SceneElement*> GetRotating() const = 0;
    virtual std::vector<SceneElement*> GetMovingOrRotating() const = 0;
    virtual std::vector<SceneElement*> GetToFall() const = 0;
    // The scene elements owning any of the colliders (on the collider's object or above it),
    // each once, in the colliders' order.
    virtual std::vector<SceneElement*> GetFromColliders(const std::vector<Collider*>& colliders) const = 0;
    // How many are registered; Clear empties the registry (the objects stay).
    virtual size_t Count() const = 0;
    virtual void Clear() = 0;
};

}  // namespace cv
