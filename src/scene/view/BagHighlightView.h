#pragma once
// A bag as a drop target opens almost at once: its highlight is the bag's Hover animation
// state, shared with the other players through the model; its tint is never changed.
#include "scene/view/ElementHighlightView.h"

namespace cv {

class BagHighlightView final : public ElementHighlightView {
public:
    static constexpr float BagHighlightTime = 0.05f;

    float GetHighlightTime() const override { return BagHighlightTime; }

protected:
    void InnerSetHighlight(bool on) override;
};

}  // namespace cv
