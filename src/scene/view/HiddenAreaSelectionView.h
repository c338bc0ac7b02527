#pragma once
// A seat's hidden area shows its selection as any element does; the factory gives it this
// kind so that the area's views can be told apart.
#include "scene/view/ElementSelectionView.h"

namespace cv {

class HiddenAreaSelectionView final : public ElementSelectionView {};

}  // namespace cv
