#pragma once
#include "model/elements/Element.h"

namespace cv {

// A board. Every board starts locked on this device: while locked it cannot be selected,
// moved, dropped or turned. The lock is local only, neither part of the state nor sent. A
// board is never flipped nor locked through the lock command, and only setup editing removes
// it.
class GameBoard : public Element {
public:
    GameBoard();

    bool Locked() const { return _locked; }
    // Locking deselects the board first.
    void SetLocked(bool value);

    bool Move(const Vector3& position) override;
    bool Remove() override;
    bool Rotate(const Vector3& rotation) override;
    bool Drop(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation) override;
    bool AllowSelect() override;
    bool AllowDeselect() override;
    bool AllowLockSwitch() override;
    bool AllowFlip() override;
    bool AllowMove() override;

private:
    bool _locked = false;
};

}  // namespace cv
