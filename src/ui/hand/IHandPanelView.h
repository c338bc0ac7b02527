#pragma once
// What the game screen asks of the hand panel's view when it opens it: to show itself and
// which kinds of element the hand takes. The hand panel implements it.
#include <vector>

#include "service/records/ManifestEnums.h"

namespace cv {

class IHandPanelView {
public:
    virtual ~IHandPanelView() = default;
    virtual void SetVisible(bool isVisible) = 0;
    virtual void SetFilter(const std::vector<GameElementType>& allowedTypes) = 0;
};

}  // namespace cv
