#pragma once
#include <memory>

#include "service/records/Vector3.h"

namespace cv {

class Element;
class PartyStateSave;

// Drops one element at a position and rotation rounded to three decimals, saves and sends it.
class DropElementAction {
public:
    DropElementAction(std::shared_ptr<Element> element, Vector3 newPosition, Vector3 newRotation);
    void Execute();

    // The drop and sync commands share these: the pose rounded to three decimals, and the
    // three saved entries of a pose (Position, Rotation, Seat), in that order.
    static void SetPose(Element& element, const Vector3& position, const Vector3& rotation);
    static void AddPoseStates(PartyStateSave& save, const Element& element);

private:
    std::shared_ptr<Element> _element;
    Vector3 _newPosition;
    Vector3 _newRotation;
};

}  // namespace cv
