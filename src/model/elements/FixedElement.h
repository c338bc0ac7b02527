#pragma once
#include "model/elements/Element.h"

namespace cv {

// The elements that cannot be touched at all in play: the table, the surfaces and the sky.
// They cannot be selected, moved, dropped, turned, flipped, copied, shown or hidden; in mode
// Setup a player who may act can remove them. Since they cannot be selected they cannot be
// locked either, and in the play modes neither moved, turned nor interacted with.
class FixedElement : public Element {
public:
    bool Move(const Vector3& position) override;
    bool Remove() override;
    bool Duplicate() override;
    bool Rotate(const Vector3& rotation) override;
    bool Drop(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation) override;
    bool SyncPosition(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation) override;
    bool AllowSelect() override;
    bool Select() override;
    bool AllowDeselect() override;
    bool Deselect() override;
    bool AllowFlip() override;
    bool Flip(uint8_t bottomFace) override;
    bool SetFace(uint8_t bottomFace) override;
    bool Show() override;
    bool Hide(bool forOthersOnly) override;
};

}  // namespace cv
