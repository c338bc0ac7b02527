/*
 * Answers the operations by returning false without calling the Element version, so a refused call
 * runs no command and changes nothing. Removal is the exception and goes through
 * RemoveInSetupMode.
 */
#include "model/elements/FixedElement.h"

namespace cv {

bool FixedElement::Move(const Vector3&) { return false; }
bool FixedElement::Remove() { return RemoveInSetupMode(); }
bool FixedElement::Duplicate() { return false; }
// Answers false like its neighbours, where the base version would raise NotImplementedException.
bool FixedElement::Rotate(const Vector3&) { return false; }
bool FixedElement::Drop(const std::optional<Vector3>&, const std::optional<Vector3>&) { return false; }
bool FixedElement::SyncPosition(const std::optional<Vector3>&, const std::optional<Vector3>&) { return false; }
bool FixedElement::AllowSelect() { return false; }
bool FixedElement::Select() { return false; }
bool FixedElement::AllowDeselect() { return false; }
bool FixedElement::Deselect() { return false; }
bool FixedElement::AllowFlip() { return false; }
bool FixedElement::Flip(uint8_t) { return false; }
bool FixedElement::SetFace(uint8_t) { return false; }
bool FixedElement::Show() { return false; }
bool FixedElement::Hide(bool) { return false; }

}  // namespace cv
