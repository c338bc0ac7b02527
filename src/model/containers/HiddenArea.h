#pragma once
#include <cstdint>
#include <memory>

#include "model/elements/Element.h"
#include "model/states/HiddenAreaStateInfo.h"

namespace cv {

// Whether a hidden area hides what lies in it.
enum class HiddenAreaState : int32_t { Unknown = 0, Hidden = 1, Visible = 2 };

// A zone of the table that belongs to one seat colour and hides what lies in it from the
// other players; its bottom face tells whether the content is hidden (1) or shown. In play
// only the player on the seat of its colour may interact with it; only setup editing moves
// or removes it. Its state record is its own and never changes after construction.
class HiddenArea : public Element {
public:
    HiddenArea();

    std::shared_ptr<ElementStateInfo> State() const override { return _state; }
    // Copies face, deck, position, rotation, seat and lock; null resets them.
    void SetState(std::shared_ptr<ElementStateInfo> state) override;
    const std::shared_ptr<HiddenAreaStateInfo>& HiddenAreaState() const { return _state; }
    std::string StateToString() const override;
    // A null text, or one that yields no record, changes nothing.
    void StateFromString(std::optional<std::string_view> text) override;

    cv::SeatColor ColorId() const { return _state->SeatColor(); }
    cv::HiddenAreaState CurrentState() const;
    // Takes the colour of the seat at that position; nothing when there is none.
    void AssignSeat(int32_t seatNumber);
    // Turns the area between hidden and shown; always false.
    bool ToggleShowContent();

    bool Remove() override;
    bool AllowSelect() override;
    bool AllowLockSwitch() override;
    bool AllowFlip() override;
    bool AllowRotate() override;
    bool AllowMove() override;
    bool AllowInteract() override;
    bool Show() override;
    bool Hide(bool forOthersOnly) override;
    bool Lock() override;

private:
    // SetState, then the seat colour of the record.
    void SetHiddenAreaState(const std::shared_ptr<HiddenAreaStateInfo>& state);

    std::shared_ptr<HiddenAreaStateInfo> _state;
};

}  // namespace cv

CV_ENUM_NAMES(cv::HiddenAreaState, Unknown, Hidden, Visible);
