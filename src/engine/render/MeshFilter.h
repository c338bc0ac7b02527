#pragma once
// Holds the mesh its object's MeshRenderer draws. The mesh is shared: meshes are data that
// many objects may show. It tells the object's renderers when it joins and leaves.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace cv {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

protected:
    void Attached() override;
    void Detached() override;

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace cv
