/*
 * Checks a triangle mesh's indices once, at construction, and computes its local box.
 */
#include "engine/physics/ColliderMesh.h"

#include "base/Errors.h"
#include "base/Format.h"

namespace cv {

ColliderMesh::ColliderMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)) {
    if (_indices.size() % 3 != 0)
        throw ArgumentException(Format("A collider mesh needs three indices a triangle, not {0}", _indices.size()),
                                "indices");
    for (uint32_t index : _indices)
        if (index >= _vertices.size())
            throw ArgumentException(
                Format("The collider mesh index {0} lies outside its {1} vertices", index, _vertices.size()), "indices");
    // Calling front() on an empty vector is undefined; here the indices are empty too, as any
    // index would have thrown above.
    if (_vertices.empty()) return;
    // Starting from a vertex keeps the origin out: x values 2 and 5 give 2 to 5, not 0 to 5.
    _min = _max = _vertices.front();
    for (const auto& v : _vertices) {
        _min = glm::min(_min, v);
        _max = glm::max(_max, v);
    }
}

}  // namespace cv
