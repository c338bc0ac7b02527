// Fuzz target of the binary mesh reader of compound-collider parts: the input is the bytes of
// one part as the content carries it (after Base64). A mesh read keeps within the format's
// counts, names only its own vertices in whole triangles, holds finite positions and one
// attribute per vertex (or none), finite UVs, and writes back into bytes that read as the same counts; a
// refusal is the reader's ArgumentException, never a read past the data.
#include <cmath>

#include "FuzzCheck.h"
#include "engine/render/Mesh.h"
#include "scene/mesh/MeshSerializer.h"

using namespace cv;

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class List>
bool PerVertex(const List& list, size_t count) {
    return list.empty() || list.size() == count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<Mesh> mesh;
    try {
        mesh = MeshSerializer::ReadMesh({data, size});
    } catch (const ArgumentException&) {
        return 0;
    }
    CV_FUZZ_CHECK(mesh != nullptr, "a mesh read is a mesh");
    const size_t count = mesh->VertexCount();
    CV_FUZZ_CHECK(count <= MeshSerializer::MaxVertexCount, "a mesh read keeps within the vertex count");
    CV_FUZZ_CHECK(mesh->Triangles().size() % 3 == 0 && mesh->Triangles().size() / 3 <= MeshSerializer::MaxTriangleCount,
                  "a mesh read has whole triangles within the triangle count");
    for (int32_t index : mesh->Triangles())
        CV_FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < count, "every index names a vertex");
    for (const auto& v : mesh->Vertices()) CV_FUZZ_CHECK(Finite(v), "every position is finite");
    for (const auto& uv : mesh->UV()) CV_FUZZ_CHECK(std::isfinite(uv.x) && std::isfinite(uv.y), "every UV is finite");
    CV_FUZZ_CHECK(
        PerVertex(mesh->Normals(), count) && PerVertex(mesh->Tangents(), count) && PerVertex(mesh->UV(), count),
        "every channel has one value per vertex or none");
    const auto again = MeshSerializer::ReadMesh(MeshSerializer::WriteMesh(mesh.get(), true));
    CV_FUZZ_CHECK(again->VertexCount() == count && again->Triangles() == mesh->Triangles(),
                  "what the writer makes of a mesh read reads back alike");
    return 0;
}
