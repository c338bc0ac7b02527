#pragma once
// A bag deselected while the pointer is still over it opens again.
#include "scene/view/ElementSelectionView.h"

namespace cv {

class BagSelectionView final : public ElementSelectionView {
public:
    void SetSelection(bool isSelected, const Vec4& color) override;
};

}  // namespace cv
