#pragma once
// A rectangle of the overlay that reports what is being dragged (an element of the table or
// a widget of the overlay) while the pointer is over it, while it is elsewhere, and when it
// is released: in every frame of any drag that a dispatcher it listens to reports, by the
// pointer's position (not the dragged object's bounds). A release is reported wherever the
// pointer is. Surfaces and generic handlers are not reported. It stops listening to its
// dispatchers when it is destroyed: they outlive it.
#include <memory>
#include <vector>

#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class IInputDispatcher;
class InputReciever;
class Transform;
class Widget;

class UIDragAreaView final : public ViewBehaviour {
public:
    UIDragAreaView() = default;

    std::weak_ptr<Widget> TargetArea;
    Signal<Transform*> OnDragOverSignal;
    Signal<Transform*> OnDragOutSignal;
    Signal<Transform*> OnDragReleaseSignal;
    Transform* CachedTransform = nullptr;

    // Listens to the dispatcher's drags until the view is destroyed (or the dispatcher goes).
    void Initialize(const std::shared_ptr<IInputDispatcher>& dispatcher);

protected:
    void OnDestroy() override;

private:
    void OnInputDrag(const std::shared_ptr<InputReciever>& receiver);
    void OnInputDragEnd(const std::shared_ptr<InputReciever>& receiver);
    bool IsLive() const;

    struct Subscription {
        std::weak_ptr<IInputDispatcher> Dispatcher;
        ListenerId Drag, DragEnd;
    };
    std::vector<Subscription> _subscriptions;
};

}  // namespace cv
