#pragma once
#include <memory>

#include "model/elements/FixedElement.h"
#include "model/states/TableStateInfo.h"

namespace cv {

// The table itself. Its state record is its own (`TableStateInfo`, with a scale of its own)
// and never changes after construction: written states are copied in. The table is never
// locked, held by a deck or in a hand.
class Table : public FixedElement {
public:
    using TableStateInfo = ::cv::TableStateInfo;

    Table();

    std::shared_ptr<ElementStateInfo> State() const override { return _state; }
    // Copies face, position and rotation, and clears deck, seat and lock; null resets the
    // state (also the scale to (1, 1, 1)).
    void SetState(std::shared_ptr<ElementStateInfo> state) override;
    const std::shared_ptr<TableStateInfo>& TableState() const { return _state; }

    std::string StateToString() const override;
    // A null text changes nothing; a text that yields no record resets the state.
    void StateFromString(std::optional<std::string_view> text) override;

private:
    // SetState, then the scale of the record, or (1, 1, 1) when it has none of its own.
    void SetTableState(const std::shared_ptr<ElementStateInfo>& state);

    std::shared_ptr<TableStateInfo> _state;
};

}  // namespace cv
