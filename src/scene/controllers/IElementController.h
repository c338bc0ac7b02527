#pragma once
// The local element handling as the menu service calls it: dropping elements where they lie
// and rolling the active dice.
#include <vector>

namespace cv {

class SceneElement;

class IElementController {
public:
    virtual ~IElementController() = default;
    virtual void ReleaseElements(const std::vector<SceneElement*>& elements) = 0;
    virtual void LaunchActive() = 0;
};

}  // namespace cv
