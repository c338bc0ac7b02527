#pragma once
// The overlay scene's scaffolding: the two overlay roots with their UI cameras and their
// window containers (tagged "RelativeDialogs" and "PixelPerfectDialogs"), on the "UI" layer
// when it is named, with the layout helper that publishes them, the controller that
// adapts the roots' heights to the screen's density and the notification stack's object
// (tagged "NotificationsParent") on the pixel-perfect root. The objects survive scene loads.
//
// The scaling of the two roots: the relative root is 720 virtual pixels high at any size; the
// pixel-perfect root keeps its widgets at their pixel size on screens at least 720 pixels high
// (up to the controller's maximum), and below that spans those 720 virtual pixels too, scaled
// down. So the windows are laid out for a screen of 720 virtual pixels' height and any width
// from 16:9's 1280 up, kept to the screen's corners and sides by their anchors; on a dense
// screen the controller lowers that minimum.
#include <cstdint>
#include <memory>

namespace cv {

class GameObject;
class OverlayRoot;
class UICamera;

struct OverlayScene {
    static constexpr int32_t MinimumHeight = 720;

    std::shared_ptr<GameObject> Object;
    std::shared_ptr<OverlayRoot> RelativeRoot;
    std::shared_ptr<UICamera> RelativeCamera;
    std::shared_ptr<GameObject> RelativeDialogs;
    std::shared_ptr<OverlayRoot> PerfectRoot;
    std::shared_ptr<UICamera> PerfectCamera;
    std::shared_ptr<GameObject> PixelPerfectDialogs;
    std::shared_ptr<GameObject> NotificationsParent;

    static OverlayScene Build();
};

}  // namespace cv
