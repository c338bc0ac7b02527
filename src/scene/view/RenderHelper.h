#pragma once
// Lifts a 3D object's drawing above the overlay: when it starts (and in every later frame
// unless `RunOnce`), it reads the render queues of the overlay's active draw calls (the
// highest of them all, or with a `TargetPanel` the first one of that panel, keeping the last
// queue found when the panel drew nothing) and puts its renderer's own material in the queue
// `Displacement` above that one, plus one. Without a renderer it changes nothing. Main
// thread only.
#include <cstdint>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Handle.h"

namespace cv {

class ClipPanel;

class RenderHelper final : public Behaviour {
public:
    static constexpr int32_t FirstQueue = 3000;

    bool RunOnce = true;
    int32_t Displacement = 0;
    // The panel whose drawing to go over; none: the whole overlay's.
    Handle<ClipPanel> TargetPanel;

    // The overlay's queue found last.
    int32_t RenderQueue() const { return _renderQueue; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    int32_t _renderQueue = FirstQueue;
};

}  // namespace cv
