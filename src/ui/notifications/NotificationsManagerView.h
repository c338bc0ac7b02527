#pragma once
// The notification stack: one column of toasts in the overlay, newest first, with no limit on
// how many it holds. Each request becomes a toast window (a player's toast or a plain one),
// moved under the stack's grid as its first child. The column's spacing follows the screen:
// the grid's cell height is the height it was set up with times the vertical scale of the
// stack's first child, whose resolution adapter follows the screen's resolution.
// Main thread only.
#include <memory>

#include "engine/runtime/ViewBehaviour.h"

namespace cv {

class GameObject;
class Grid;
class IWindowsManager;
class Transform;
struct NotificationData;

class NotificationsManagerView : public ViewBehaviour {
public:
    std::weak_ptr<cv::Grid> Grid;
    Transform* CachedTransform = nullptr;
    std::shared_ptr<IWindowsManager> WinManager;
    std::weak_ptr<GameObject> GridHeightIndicator;
    float DefaultGridHeight = 0;

    void Initialize(std::shared_ptr<IWindowsManager> winManager);
    void AddNotification(const std::shared_ptr<NotificationData>& request);
    void OnResolutionChanged();
};

}  // namespace cv
