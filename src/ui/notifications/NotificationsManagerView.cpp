/*
 * Opens a window for each toast request and stacks it in a grid whose row height follows a scale.
 * Initialize has to run first: it takes the grid from the view's own object, keeps its cell height
 * as the unscaled base and listens to the resolution adapter on the first child. AddNotification
 * then fills each new window and moves it under that grid. Grid and first child are held weakly,
 * so later calls check that they still exist.
 */
#include "ui/notifications/NotificationsManagerView.h"

#include "app/IWindowsManager.h"
#include "app/NotificationData.h"
#include "base/Log.h"
#include "engine/overlay/Grid.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "ui/framework/UIResolutionAdapter.h"
#include "ui/notifications/SystemNotificationView.h"

namespace cv {

void NotificationsManagerView::Initialize(std::shared_ptr<IWindowsManager> winManager) {
    WinManager = std::move(winManager);
    auto* object = GetGameObject();
    auto grid = object ? object->GetComponent<cv::Grid>() : nullptr;
    Grid = grid;
    if (!grid) {
        Log::Error("NotificationsManager.Initialize: Grid not initialized. Abort.");
        return;
    }
    CachedTransform = &grid->GetTransform();
    DefaultGridHeight = grid->CellHeight;
    auto indicator = object->GetChild(0);
    GridHeightIndicator = indicator;
    if (auto adapter = indicator ? indicator->GetComponent<UIResolutionAdapter>() : nullptr) {
        // The adapter keeps the callback, so it holds the view weakly and does nothing once the
        // view is gone.
        std::weak_ptr<Component> weak = weak_from_this();
        adapter->OnResolutionChanged.push_back([weak] {
            if (auto view = weak.lock(); view && !view->IsDestroyed())
                static_cast<NotificationsManagerView&>(*view).OnResolutionChanged();
        });
    }
    // Applies the current scale at once instead of waiting for the first change.
    OnResolutionChanged();
}

void NotificationsManagerView::OnResolutionChanged() {
    auto grid = Grid.lock();
    if (!grid) return;
    auto indicator = GridHeightIndicator.lock();
    const float scale = indicator ? indicator->GetTransform().LocalScale().y : 1.0f;
    // Starts from the stored base, not the current height, so repeated changes do not compound:
    // base 100 at scale 0.8 gives 80, and back at scale 1 it gives 100 again.
    grid->CellHeight = DefaultGridHeight * scale;
    grid->Reposition();
}

void NotificationsManagerView::AddNotification(const std::shared_ptr<NotificationData>& request) {
    auto grid = Grid.lock();
    if (!WinManager || !grid || !request) {
        Log::Error("NotificationsManager.AddNotification: not initialized. Abort request with message {0}",
                   request ? request->LocaleKey : std::string());
        return;
    }
    GUIElements window = GUIElements::Notification;
    if (request->Type == NotificationType::Player)
        window = Config::Instance().IsMobile() ? GUIElements::MobilePlayerNotification : GUIElements::PlayerNotification;
    auto toast = WinManager->Show<SystemNotificationView>(window, ShowMethod::Simple, RenderCamera::PixelPerfect);
    if (!toast) {
        Log::Error("NotificationsManager.AddNotification: no notification window {0}", window);
        return;
    }
    toast->Initialize(request);
    auto* object = toast->GetGameObject();
    object->SetParent(grid->GetGameObject(), false);
    // After this, child 0 is a toast and no longer the indicator; OnResolutionChanged still
    // reaches that one through the reference taken in Initialize.
    object->SetSiblingIndex(0);
    grid->Reposition();
}

}  // namespace cv
