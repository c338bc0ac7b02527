/*
 * Takes whole vertex, attribute and index arrays, checks them before the first write, and moves
 * them in. Vertices come first, since the attribute and triangle setters check against their
 * count, and replacing them drops whatever no longer fits. Normals are then built from triangles,
 * and tangents from triangles, UVs and normals, so they are recalculated in that order. Those
 * loops index without checks, relying on what the setters let in.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace cv {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Attributes of the same count are kept as they are, so normals and tangents still describe the
// old positions until they are set or recalculated.
bool Mesh::SetVertices(std::vector<Vec3> vertices) {
    if (vertices.size() > MaxVertices || !std::all_of(vertices.begin(), vertices.end(), Finite)) return false;
    const size_t count = vertices.size();
    _vertices = std::move(vertices);
    if (_uv.size() != count) _uv.clear();
    if (_normals.size() != count) _normals.clear();
    if (_tangents.size() != count) _tangents.clear();
    // One index out of range drops the whole list: going from 4 vertices to 3 with triangles 0 1 2
    // and 0 2 3 leaves none.
    if (std::any_of(_triangles.begin(), _triangles.end(), [count](int32_t i) { return static_cast<size_t>(i) >= count; }))
        _triangles.clear();
    RecalculateBounds();
    ++_revision;
    return true;
}

template <class T>
bool Mesh::SetAttribute(std::vector<T>& attribute, std::vector<T> values) {
    if (!values.empty() && values.size() != _vertices.size()) return false;
    attribute = std::move(values);
    ++_revision;
    return true;
}

bool Mesh::SetUV(std::vector<Vec2> uv) { return SetAttribute(_uv, std::move(uv)); }
bool Mesh::SetNormals(std::vector<Vec3> normals) { return SetAttribute(_normals, std::move(normals)); }
bool Mesh::SetTangents(std::vector<Vec4> tangents) { return SetAttribute(_tangents, std::move(tangents)); }

bool Mesh::SetTriangles(std::vector<int32_t> triangles) {
    const size_t count = _vertices.size();
    if (triangles.size() % 3 != 0) return false;
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    // Without vertices any index is refused.
    if (std::any_of(triangles.begin(), triangles.end(),
                    [count](int32_t i) { return i < 0 || static_cast<size_t>(i) >= count; }))
        return false;
    _triangles = std::move(triangles);
    ++_revision;
    return true;
}

void Mesh::Clear() {
    _vertices.clear();
    _uv.clear();
    _normals.clear();
    _tangents.clear();
    _triangles.clear();
    _bounds = Bounds();
    ++_revision;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    Vec3 lo = _vertices.front(), hi = lo;
    for (const Vec3& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The second argument is the full size, not half: x from -1 to 3 gives centre 1 and size 4.
    _bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(_vertices.size(), Vec3(0));
    for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const int32_t a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
        // Clockwise front faces of a left-handed world: (b - a) x (c - a) points out of the front.
        const Vec3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        // The cross product is left at its own length, twice the triangle's area, so larger faces
        // weigh more: legs of 2 and 3 at a right angle add a vector of length 6.
        for (int32_t i : {a, b, c}) normals[i] += face;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, has a zero sum; it gets straight up
        // instead of a division by zero.
        n = length > 0 ? n / length : Vec3(0, 1, 0);
    }
    _normals = std::move(normals);
    ++_revision;
}

void Mesh::RecalculateTangents() {
    if (_uv.empty() || _normals.empty()) return;
    const size_t count = _vertices.size();
    std::vector<Vec3> tangent(count, Vec3(0)), bitangent(count, Vec3(0));
    for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const int32_t a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
        const Vec3 e1 = _vertices[b] - _vertices[a], e2 = _vertices[c] - _vertices[a];
        const Vec2 d1 = _uv[b] - _uv[a], d2 = _uv[c] - _uv[a];
        const float det = d1.x * d2.y - d2.x * d1.y;
        // A triangle with no area in UV space has no gradient, and dividing by its determinant
        // would blow up, so it adds nothing.
        if (std::fabs(det) < 1e-12f) continue;
        const float r = 1.0f / det;
        // Solves the two edges for the directions in which U and V grow. UV steps of (2, 0) and
        // (0, 2) give det 4, so s is e1 / 2 and u is e2 / 2.
        const Vec3 s = (e1 * d2.y - e2 * d1.y) * r;
        const Vec3 u = (e2 * d1.x - e1 * d2.x) * r;
        for (int32_t i : {a, b, c}) {
            tangent[i] += s;
            bitangent[i] += u;
        }
    }
    std::vector<Vec4> tangents(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec3& n = _normals[i];
        // Gram-Schmidt against the normal; a vertex without a usable UV gradient takes any
        // direction across the normal.
        Vec3 t = tangent[i] - n * glm::dot(n, tangent[i]);
        // The 0.9 test keeps the chosen axis away from a unit normal's own direction, where the
        // cross product would vanish.
        if (glm::length(t) < 1e-12f) t = std::fabs(n.x) < 0.9f ? glm::cross(n, Vec3(1, 0, 0)) : glm::cross(n, Vec3(0, 1, 0));
        t = glm::normalize(t);
        // Mirrored UVs turn the summed bitangent against n x t and give -1; a zero sum gives 1.
        const float w = glm::dot(glm::cross(n, t), bitangent[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vec4(t, w);
    }
    _tangents = std::move(tangents);
    ++_revision;
}

}  // namespace cv
