/*
 * Keeps a renderer's material slots and a plain pointer to the filter whose mesh it draws, and
 * works out its world box from that mesh. One flag tells whether slot 0 is the renderer's own
 * material, and each setter updates it along with the slots. Enabling and disabling put the
 * renderer in and out of the set that AllEnabled returns.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/render/EnabledSet.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() { return EnabledSet<MeshRenderer>::All(); }

void MeshRenderer::OnEnable() { EnabledSet<MeshRenderer>::Add(this); }

void MeshRenderer::OnDisable() { EnabledSet<MeshRenderer>::Remove(this); }

const std::shared_ptr<cv::Material>& MeshRenderer::SharedMaterial() const {
    // Gives the returned reference something lasting to refer to when there are no slots.
    static const std::shared_ptr<cv::Material> none;
    return _materials.empty() ? none : _materials.front();
}

std::shared_ptr<cv::Material>& MeshRenderer::Slot0() {
    if (_materials.empty()) _materials.emplace_back();
    return _materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<cv::Material> material) {
    Slot0() = std::move(material);
    _own = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<cv::Material>> materials) {
    _materials = std::move(materials);
    _own = false;
}

const std::shared_ptr<cv::Material>& MeshRenderer::GetMaterial() {
    auto& slot = Slot0();
    // Only slot 0 is copied, and only once; later calls return the same material until a shared
    // one is set.
    if (!_own) {
        slot = slot ? std::make_shared<cv::Material>(*slot) : std::make_shared<cv::Material>();
        _own = true;
    }
    return slot;
}

void MeshRenderer::SetMaterial(std::shared_ptr<cv::Material> material) {
    auto& slot = Slot0();
    slot = std::move(material);
    // The material is taken as the renderer's own without a copy, so other holders see changes to
    // it. Null clears the flag, and the next GetMaterial() makes a default one.
    _own = slot != nullptr;
}

// Finds a filter that joined first; one that joins later sets the pointer itself.
void MeshRenderer::Attached() { _filter = GetGameObject()->GetComponent<MeshFilter>().get(); }

std::shared_ptr<cv::Mesh> MeshRenderer::DrawnMesh() const { return _filter ? _filter->SharedMesh() : nullptr; }

Bounds MeshRenderer::WorldBounds() const {
    if (!GetGameObject()) return Bounds();
    const Mat4 toWorld = GetTransform().LocalToWorld();
    auto mesh = DrawnMesh();
    if (!mesh || mesh->VertexCount() == 0) return Bounds(Vec3(toWorld[3]), Vec3(0));
    // The local box carried into the world: the centre moves, the extents take the absolute
    // value of the rotation and scale.
    const Bounds& local = mesh->GetBounds();
    const Vec3 center = Vec3(toWorld * Vec4(local.Center, 1));
    Vec3 extents(0);
    // For a quarter turn about z, local extents (2, 1, 0) become (1, 2, 0); without the absolute
    // value, the -1 in the matrix would make x negative.
    for (int axis = 0; axis < 3; ++axis)
        for (int column = 0; column < 3; ++column) extents[axis] += std::fabs(toWorld[column][axis]) * local.Extents[column];
    Bounds world;
    world.Center = center;
    world.Extents = extents;
    return world;
}

}  // namespace cv
