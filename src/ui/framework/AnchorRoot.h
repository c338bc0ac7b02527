#pragma once
// Stretches its object's widget over the whole of one overlay root, without margins, when
// it starts.
#include "app/ShowMethod.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class AnchorRoot final : public Behaviour {
public:
    RenderCamera RootRenderMode = RenderCamera::Relative;

protected:
    void Start() override;
};

}  // namespace cv
