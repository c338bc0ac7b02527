#pragma once
// A seat's hidden area shows no hover look.
#include "scene/view/ElementHoverView.h"

namespace cv {

class HiddenAreaHoverView final : public ElementHoverView {
public:
    void SetHover(bool, bool) override {}
};

}  // namespace cv
