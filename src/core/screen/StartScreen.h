#pragma once
#include "engine/runtime/Behaviour.h"

namespace cv {

// The component of the developer start scene: it loads the scene "Main" in place of the
// current one as soon as it wakes. It draws nothing.
class StartScreen final : public Behaviour {
protected:
    void Awake() override;
};

}  // namespace cv
