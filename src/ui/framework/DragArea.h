#pragma once
// A drop area of the overlay: the rectangle of the widget on its object (its collider) is
// where an AreaDraggableElement, while dragged, counts as over it. It reports the dragged
// element's transform when the element is over it, has left it or is released over it. An
// exclusive area under the pointer takes the drag alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class Transform;

class DragArea final : public Behaviour {
public:
    enum class Mode : int32_t { Default = 0, Exclusive = 1 };

    DragArea() = default;

    Signal<Transform*> OnDragOverSignal;
    Signal<Transform*> OnDragOutSignal;
    Signal<Transform*> OnDragReleaseSignal;

    Mode RecieveMode = Mode::Default;

    void DragOver(Transform& element) { OnDragOverSignal.Dispatch(&element); }
    void DragOut(Transform& element) { OnDragOutSignal.Dispatch(&element); }
    void DragRelease(Transform& element) { OnDragReleaseSignal.Dispatch(&element); }

    // The live areas whose collider holds the world point, on the layers of `layerMask`, in
    // the order they became live.
    static std::vector<std::shared_ptr<DragArea>> FindAt(const Vec3& world, uint32_t layerMask);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Contains(const Vec3& world) const;
};

}  // namespace cv
