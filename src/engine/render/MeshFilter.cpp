#include "engine/render/MeshFilter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace cv {

void MeshFilter::Attached() {
    for (const auto& renderer : GetGameObject()->GetComponents<MeshRenderer>())
        if (!renderer->_filter) renderer->_filter = this;
}

void MeshFilter::Detached() {
    // Destroyed already, so the look-up finds the object's next filter, if any.
    for (const auto& renderer : GetGameObject()->GetComponents<MeshRenderer>())
        if (renderer->_filter == this) renderer->_filter = GetGameObject()->GetComponent<MeshFilter>().get();
}

}  // namespace cv
