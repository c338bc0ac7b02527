#pragma once
// A triangle mesh: vertex positions with optional UVs, normals and tangents, and the
// triangles as index triples, in the object's local space. The mesh keeps itself whole:
// every index names a vertex and every attribute is empty or one per vertex; a write that
// would break that is refused and changes nothing. The bounds follow the vertices (a box set
// by hand holds until they change). Every change counts up the revision, which tells the
// render back end to upload again. Front faces wind clockwise seen from the front (the world
// is left-handed).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Bounds.h"

namespace cv {

class Mesh final : public Asset {
public:
    // The most vertices a mesh may hold.
    static constexpr size_t MaxVertices = size_t{1} << 20;

    explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}
    static constexpr std::string_view StaticTypeName() { return "Mesh"; }
    std::string_view TypeName() const override { return StaticTypeName(); }

    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<Vec2>& UV() const { return _uv; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    // xyz the tangent, w the handedness of the bitangent (1 or -1).
    const std::vector<Vec4>& Tangents() const { return _tangents; }
    const std::vector<int32_t>& Triangles() const { return _triangles; }
    // The box around the vertices, in local space.
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    size_t VertexCount() const { return _vertices.size(); }
    uint64_t Revision() const { return _revision; }

    // New vertices; the attributes and triangles of another vertex count are dropped.
    // False for more than MaxVertices or a position that is not finite.
    bool SetVertices(std::vector<Vec3> vertices);
    // False for a count other than the vertex count (an empty list clears the attribute).
    bool SetUV(std::vector<Vec2> uv);
    bool SetNormals(std::vector<Vec3> normals);
    bool SetTangents(std::vector<Vec4> tangents);
    // False for a count that is no multiple of 3 or an index that names no vertex.
    bool SetTriangles(std::vector<int32_t> triangles);
    void Clear();

    // Normals from the faces, each vertex the area-weighted mean of its triangles'.
    void RecalculateNormals();
    // Tangents from the UVs and normals; nothing without both.
    void RecalculateTangents();

protected:
    void Release() override { Clear(); }

private:
    template <class T>
    bool SetAttribute(std::vector<T>& attribute, std::vector<T> values);
    void RecalculateBounds();

    std::vector<Vec3> _vertices;
    std::vector<Vec2> _uv;
    std::vector<Vec3> _normals;
    std::vector<Vec4> _tangents;
    std::vector<int32_t> _triangles;
    Bounds _bounds;
    uint64_t _revision = 0;
};

}  // namespace cv
