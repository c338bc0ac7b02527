#pragma once
// The picture that covers the screen from the first moment of start-up until the table
// scene is built.
#include <memory>

#include "engine/overlay/Sprite.h"
#include "engine/runtime/ViewBehaviour.h"

namespace cv {

class StartupBackgroundView final : public ViewBehaviour {
public:
    std::weak_ptr<Sprite> Background;
};

}  // namespace cv
