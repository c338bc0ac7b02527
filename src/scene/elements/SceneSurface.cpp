/*
 * Binds the surface object to its collider and its type.
 */
#include "scene/elements/SceneSurface.h"

#include "engine/scene/GameObject.h"

namespace cv {

void SceneSurface::Init() {
    _collider = GetGameObject()->GetComponent<cv::Collider>();
    _objectType = SceneObjectType::SURFACE;
}

}  // namespace cv
