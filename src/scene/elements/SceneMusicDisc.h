#pragma once
// The scene element of a music box: no behaviour beyond the base's.
#include "scene/elements/SceneElement.h"

namespace cv {

class SceneMusicDisc final : public SceneElement {};

}  // namespace cv
