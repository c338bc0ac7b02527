/*
 * Puts one local flag, _locked, in front of the Element operations: while it is true the && stops
 * before the base call, and once it is false the base rules decide.
 */
#include "model/elements/GameBoard.h"

namespace cv {

GameBoard::GameBoard() {
    // Deselecting comes before the flag is set, because AllowDeselect refuses once _locked is
    // true.
    Deselect();
    _locked = true;
}

void GameBoard::SetLocked(bool value) {
    if (value) Deselect();
    _locked = value;
}

bool GameBoard::Move(const Vector3& position) { return !_locked && Element::Move(position); }

bool GameBoard::Remove() { return RemoveInSetupMode(); }

bool GameBoard::Rotate(const Vector3& rotation) { return !_locked && Element::Rotate(rotation); }

bool GameBoard::Drop(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation) {
    return !_locked && Element::Drop(position, rotation);
}

bool GameBoard::AllowSelect() { return !_locked && Element::AllowSelect(); }

bool GameBoard::AllowDeselect() { return !_locked && Element::AllowDeselect(); }

bool GameBoard::AllowLockSwitch() { return false; }

bool GameBoard::AllowFlip() { return false; }

bool GameBoard::AllowMove() { return !_locked && Element::AllowMove(); }

}  // namespace cv
