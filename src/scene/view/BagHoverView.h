#pragma once
// A bag under the pointer opens (its Hover animation state, shared through the model) unless
// it is selected; its tint is never changed.
#include "scene/view/ElementHoverView.h"

namespace cv {

class BagHoverView final : public ElementHoverView {
public:
    void SetHover(bool isOver, bool forced) override;
};

}  // namespace cv
