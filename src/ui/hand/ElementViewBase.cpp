/*
 * Puts an element's mesh and texture on the popup's model and sets its turn and zoom; a model part
 * that is gone is skipped without an error.
 */
#include "ui/hand/ElementViewBase.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace cv {

void ElementViewBase::ShowModel(const std::shared_ptr<Texture2D>& texture, const std::shared_ptr<Mesh>& mesh, int32_t face) {
    if (auto renderer = MeshRenderer.lock()) {
        // A fresh material per call keeps the texture of one popup out of another's.
        auto material = std::make_shared<Material>(PreviewShader);
        material->SetMainTexture(texture);
        renderer->SetMaterial(std::move(material));
        renderer->GetTransform().SetEulerAngles(face != 0 ? Vec3(0, 180, 0) : Vec3(0));
    }
    if (auto filter = MeshFilter.lock()) filter->SetSharedMesh(mesh);
}

void ElementViewBase::SetModelZoom(float zoom) {
    if (auto renderer = MeshRenderer.lock()) renderer->GetTransform().SetLocalScale(Vec3(zoom, zoom, 1));
}

void ElementViewBase::OnDestroy() {
    ViewBehaviour::OnDestroy();  // the mediator lets go first
    CloseSignal.RemoveAllListeners();
}

}  // namespace cv
