#pragma once
// A draggable element that tells the drop areas under the pointer about its drag: in every
// frame of the drag each area under it hears DragOver (an exclusive one alone, when there
// is one), and each area of the previous frame that is no longer under it hears DragOut; at
// release the areas of the drag's last frame hear DragRelease. That last list is kept after
// the release, so the next drag's first frame tells those areas DragOut when the pointer
// starts elsewhere.
#include <memory>
#include <vector>

#include "ui/framework/DraggableElement.h"

namespace cv {

class DragArea;

class AreaDraggableElement : public DraggableElement {
public:
    AreaDraggableElement() = default;

    // Areas that are destroyed meanwhile drop out of both lists.
    std::vector<std::weak_ptr<DragArea>> Receivers;
    std::vector<std::weak_ptr<DragArea>> OldReceivers;
    Transform* Cachedtransform = nullptr;

protected:
    void Start() override;
    void Update() override;
    void OnDragDropRelease(GameObject* surface) override;

private:
    void FindReceivers();
};

}  // namespace cv
