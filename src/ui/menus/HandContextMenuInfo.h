#pragma once
// The context of a hand menu: the hand row and the picture under the pointer when the menu
// was asked for (none between pictures).
#include <memory>

namespace cv {

class HandElementView;
class HandPanelView;

struct HandContextMenuInfo {
    std::shared_ptr<cv::HandPanelView> HandView;
    std::shared_ptr<HandElementView> Target;
};

}  // namespace cv
