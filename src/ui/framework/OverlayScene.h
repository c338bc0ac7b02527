#pragma once
// The overlay scene's scaffolding: the two overlay roots with their UI cameras and their
// window containers (tagged "RelativeDialogs" and "PixelPerfectDialogs"), on the "UI" layer
// when it is named, with the layout helper that publishes them, the controller that
// adapts the roots' heights to the screen's density and the notification stack's object
// (tagged "NotificationsParent") on the pixel-perfect root. The objects survive scene loads.
#include <memory>

namespace cv {

class GameObject;
class OverlayRoot;
class UICamera;

struct OverlayScene {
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
