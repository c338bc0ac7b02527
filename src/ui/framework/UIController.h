#pragma once
// Adapts the minimum and maximum heights of the two overlay roots to the screen's density,
// once, when its object (the relative root's) wakes: on screens denser than 96 dpi the
// minimum height moves 55 % of the way towards the height that the same physical size
// would have at 96 dpi, and the maximum becomes 1400. The rule reads the current minimum,
// so it is applied once.
#include <memory>
#include <string>

#include "engine/runtime/Behaviour.h"

namespace cv {

class OverlayRoot;

class UIController final : public Behaviour {
public:
    // The string argument is not used.
    void UpdateResolution(const std::string& newHeight = {});

    OverlayRoot* Root() const { return _root.lock().get(); }
    OverlayRoot* PixelPerfectRoot() const { return _ppRoot.lock().get(); }

protected:
    void Awake() override;

private:
    std::weak_ptr<OverlayRoot> _root;
    std::weak_ptr<OverlayRoot> _ppRoot;
};

}  // namespace cv
