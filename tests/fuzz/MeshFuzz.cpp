// Fuzz target of the mesh reader: the input is the text of an ".obj" entry of a content
// bundle or of an element description's model. A mesh read keeps within the vertex limit,
// names only its own vertices in whole triangles, holds finite numbers and one attribute per
// vertex (or none), and reads the same without tangents; a refused text says why. Reading
// costs at most a little time per byte of text, so that a model made to be slow (a face of
// tens of thousands of corners, corpus/Mesh/hostile-*) is a fault.
#include <cmath>

#include "FuzzCheck.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjMeshReader.h"

using namespace cv;

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const double start = fuzz::ThreadSeconds();
    const auto mesh = ObjMeshReader::Read(fuzz::Text({data, size}), "fuzz", &error);
    // Generous for the sanitizer build on a busy machine: a plain model reads in well under a
    // microsecond a byte.
    CV_FUZZ_CHECK(fuzz::ThreadSeconds() - start <= 5e-6 * static_cast<double>(size) + 0.25,
                  "a model reads in a bounded time per byte");
    CV_FUZZ_CHECK(mesh || !error.empty(), "a refused mesh says why");
    if (!mesh) return 0;
    const size_t count = mesh->VertexCount();
    CV_FUZZ_CHECK(count > 0 && count <= Mesh::MaxVertices, "a mesh read keeps within the vertex limit");
    CV_FUZZ_CHECK(!mesh->Triangles().empty() && mesh->Triangles().size() % 3 == 0, "a mesh read has whole triangles");
    for (int32_t index : mesh->Triangles())
        CV_FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < count, "every index names a vertex");
    for (const auto& v : mesh->Vertices()) CV_FUZZ_CHECK(Finite(v), "every position is finite");
    for (const auto& n : mesh->Normals()) CV_FUZZ_CHECK(Finite(n), "every normal is finite");
    CV_FUZZ_CHECK(mesh->Normals().size() == count, "a mesh read has a normal per vertex");
    CV_FUZZ_CHECK(mesh->UV().empty() || mesh->UV().size() == count, "UVs are one per vertex or none");
    CV_FUZZ_CHECK(mesh->Tangents().size() == mesh->UV().size(), "tangents come with the UVs");
    CV_FUZZ_CHECK(Finite(mesh->GetBounds().Center) && Finite(mesh->GetBounds().Extents), "the bounds are finite");
    // As a model for a material without a normal map: the same mesh, without tangents.
    const auto plain = ObjMeshReader::Read(fuzz::Text({data, size}), "fuzz", nullptr, false);
    CV_FUZZ_CHECK(plain && plain->VertexCount() == count && plain->Triangles() == mesh->Triangles(),
                  "a model reads the same without tangents");
    CV_FUZZ_CHECK(plain->Tangents().empty(), "no tangents unless asked for");
    return 0;
}
