/*
 * Turns the drags reported by input dispatchers into over, out and release signals for one
 * rectangle. Initialize subscribes to a dispatcher and remembers the listener ids, the two
 * handlers filter and forward the events, and OnDestroy uses the ids to unsubscribe.
 */
#include "ui/hand/UIDragAreaView.h"

#include "core/input/IInputDispatcher.h"
#include "core/input/InputReciever.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/Widget.h"
#include "engine/scene/GameObject.h"
#include "scene/elements/SceneObject.h"
#include "ui/framework/OverlayUiHelper.h"

namespace cv {
namespace {
// Overlay objects pass as they are; scene objects pass only if they are elements.
bool Processable(const InputReciever& receiver) {
    if (receiver.RecieverType() == InputRecieverType::UIObject) return true;
    if (receiver.RecieverType() != InputRecieverType::SceneObject) return false;
    auto object = std::dynamic_pointer_cast<SceneObject>(receiver.SceneObject());
    return object && object->ObjectType() == SceneObjectType::ELEMENT;
}
}  // namespace

// Each call adds a subscription, so one view can hear several dispatchers; passing the same one
// twice would report its drags twice.
void UIDragAreaView::Initialize(const std::shared_ptr<IInputDispatcher>& dispatcher) {
    CachedTransform = GetGameObject() ? &GetGameObject()->GetTransform() : nullptr;
    if (!dispatcher) return;
    Subscription subscription{dispatcher, 0, 0};
    // The listeners capture this, so they must be removed before the view goes, which OnDestroy
    // does.
    subscription.Drag = dispatcher->InputOnDrag().AddListener(
        [this](const std::shared_ptr<InputReciever>& receiver, const Vec2&) { OnInputDrag(receiver); });
    subscription.DragEnd = dispatcher->InputOnDragEnd().AddListener(
        [this](const std::shared_ptr<InputReciever>& receiver) { OnInputDragEnd(receiver); });
    _subscriptions.push_back(subscription);
}

// An inactive area stays subscribed but sends no signals.
bool UIDragAreaView::IsLive() const { return GetGameObject() && GetGameObject()->ActiveInHierarchy(); }

void UIDragAreaView::OnInputDrag(const std::shared_ptr<InputReciever>& receiver) {
    if (!IsLive() || !receiver || !receiver->GetGameObject() || !Processable(*receiver)) return;
    auto area = TargetArea.lock();
    Transform* dragged = &receiver->GetTransform();
    bool over = false;
    if (area) {
        // Pointer and rectangle are both converted to root space for the same camera, otherwise
        // the test would compare different units.
        Vec2 pointer = OverlayUiHelper::ToRootSpace(UICamera::LastEventPosition(), RenderCamera::Relative);
        over = OverlayUiHelper::GetUIRootRect(*area, RenderCamera::Relative).Contains(pointer);
    }
    // With no target area, over stays false and the drag is reported as out.
    if (over) OnDragOverSignal.Dispatch(dragged);
    else OnDragOutSignal.Dispatch(dragged);
}

void UIDragAreaView::OnInputDragEnd(const std::shared_ptr<InputReciever>& receiver) {
    if (!IsLive() || !receiver || !receiver->GetGameObject() || !Processable(*receiver)) return;
    OnDragReleaseSignal.Dispatch(&receiver->GetTransform());
}

void UIDragAreaView::OnDestroy() {
    for (const auto& subscription : _subscriptions) {
        // The dispatcher is held weakly; if it is already gone, there is nothing to remove.
        if (auto dispatcher = subscription.Dispatcher.lock()) {
            dispatcher->InputOnDrag().RemoveListener(subscription.Drag);
            dispatcher->InputOnDragEnd().RemoveListener(subscription.DragEnd);
        }
    }
    _subscriptions.clear();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
