#pragma once
// Catches hand pictures released over the table area of the screen: the drop area over the
// table hears the release of a dragged picture, and the view reports the elements of that
// picture and of the pictures riding along with it (the active objects below it).
#include <memory>
#include <vector>

#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class DragArea;
class Element;
class Transform;

class GlobalDragListenerView final : public ViewBehaviour {
public:
    GlobalDragListenerView() = default;

    std::weak_ptr<cv::DragArea> DragArea;
    Signal<std::vector<std::shared_ptr<Element>>> OnDragReleaseSignal;

    void Initialize();

protected:
    void OnDestroy() override;

private:
    void OnElementDragRelease(Transform* released);

    ListenerId _release = 0;
};

}  // namespace cv
