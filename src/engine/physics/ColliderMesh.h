#pragma once
// The shape data of a mesh collider: vertex positions in the collider's local space and
// triangles as three vertex indices each. Immutable once made and shared by the colliders
// and back-end shapes that use it, so one mesh serves many colliders without a copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv {

class ColliderMesh final {
public:
    // Throws ArgumentException for an index count that is not a multiple of three or an index
    // of the vertex count or more, so no shape ever reads outside its vertices.
    ColliderMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    static std::shared_ptr<const ColliderMesh> Make(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
        return std::make_shared<const ColliderMesh>(std::move(vertices), std::move(indices));
    }

    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    size_t TriangleCount() const { return _indices.size() / 3; }
    // The local box around the vertices (both zero for a mesh without vertices).
    const Vec3& Min() const { return _min; }
    const Vec3& Max() const { return _max; }

private:
    std::vector<Vec3> _vertices;
    std::vector<uint32_t> _indices;
    Vec3 _min{0, 0, 0};
    Vec3 _max{0, 0, 0};
};

}  // namespace cv
