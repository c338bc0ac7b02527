/*
 * Replaces the object's shared mesh with a changed copy, once at start; the source mesh is only
 * read.
 */
#include "scene/view/Spherify.h"

#include <algorithm>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace cv {

void Spherify::Start() {
    auto filter = GetGameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return;
    const Mesh& shared = *filter->SharedMesh();
    auto mesh = std::make_shared<Mesh>(shared.Name());
    std::vector<Vec3> vertices = shared.Vertices();
    // A vertex at the origin has no direction and stays put, as normalising it would divide by
    // zero.
    if (MakeSpherized)
        for (auto& vertex : vertices)
            if (glm::length(vertex) > 0) vertex = glm::normalize(vertex) * _radius;
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(shared.UV());
    mesh->SetNormals(shared.Normals());
    mesh->SetTangents(shared.Tangents());
    std::vector<int32_t> triangles = shared.Triangles();
    // Indices 0 1 2 3 4 5 become 5 4 3 2 1 0: still whole triangles, each wound the other way.
    if (InvertNormals) std::reverse(triangles.begin(), triangles.end());
    mesh->SetTriangles(std::move(triangles));
    // Comes after the triangles are set, because the normals follow from their winding.
    if (MakeSpherized) mesh->RecalculateNormals();
    filter->SetSharedMesh(std::move(mesh));
}

}  // namespace cv
