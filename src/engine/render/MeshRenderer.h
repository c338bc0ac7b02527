#pragma once
// Draws the mesh of its object's MeshFilter with a material, while it is enabled on an
// active object whose layer the camera's culling mask holds. The shared material may be
// shared by many renderers; GetMaterial() gives the renderer a copy of its own on first use
// (which is then its shared material too), so a change made through it shows on this
// renderer alone. A renderer may hold more material slots: the mesh is drawn once with each
// (a second pass over the same triangles); slot 0 is the shared material. Main thread only.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Bounds.h"
#include "engine/render/EnabledSet.h"
#include "engine/scene/Component.h"

namespace cv {

class Mesh;
class MeshFilter;

class MeshRenderer final : public Component, public EnabledEntry {
public:
    MeshRenderer() = default;

    // The material of slot 0; null without one.
    const std::shared_ptr<cv::Material>& SharedMaterial() const;
    // Setting a shared material (of slot 0) ends the renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<cv::Material> material);
    // Every slot, in drawing order; setting them ends the renderer's own copy.
    const std::vector<std::shared_ptr<cv::Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<cv::Material>> materials);
    // The renderer's own material: a copy of the shared one (a default material when there
    // is none), made on the first call.
    const std::shared_ptr<cv::Material>& GetMaterial();
    void SetMaterial(std::shared_ptr<cv::Material> material);
    bool HasOwnMaterial() const { return _own; }

    // The mesh of the object's MeshFilter; null without one. The renderer keeps its filter
    // (each tells the other as it joins or leaves the object), so a frame looks up nothing.
    std::shared_ptr<cv::Mesh> DrawnMesh() const;
    // The object's MeshFilter that it draws; null without one.
    const MeshFilter* Filter() const { return _filter; }
    // The world box around the drawn mesh; an empty box at the object's position without one.
    Bounds WorldBounds() const;

    // The enabled renderers, in the order they were enabled.
    static const std::vector<MeshRenderer*>& AllEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Attached() override;
    void Detached() override { _filter = nullptr; }

private:
    friend class MeshFilter;
    std::shared_ptr<cv::Material>& Slot0();

    std::vector<std::shared_ptr<cv::Material>> _materials;
    bool _own = false;
    MeshFilter* _filter = nullptr;
};

}  // namespace cv
