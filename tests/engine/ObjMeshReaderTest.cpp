// Meshes read from OBJ models: mirrored into the left-handed world with their fronts kept,
// and every index and number checked.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/ObjMeshReader.h"

namespace cv {
namespace {

TEST(ObjMeshReaderTest, ModelIsMirroredIntoThisWorldWithItsFrontKept) {
    // A square facing +z in the file (counter-clockwise seen from +z), one normal for all.
    const char* quad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                       "f 1/1/1 2/2/1 3/3/1 4/4/1\n";
    std::string error;
    auto mesh = ObjMeshReader::Read(quad, "quad", &error);
    ASSERT_NE(nullptr, mesh) << error;
    EXPECT_EQ("quad", mesh->Name());
    ASSERT_EQ(4u, mesh->VertexCount());
    EXPECT_EQ(Vec3(-1, 0, 0), mesh->Vertices()[1]);
    EXPECT_EQ(Vec2(1, 0), mesh->UV()[1]);
    EXPECT_EQ(Vec3(0, 0, 1), mesh->Normals()[0]);
    ASSERT_EQ(4u, mesh->Tangents().size());
    EXPECT_EQ(Vec3(-0.5f, 0.5f, 0), mesh->GetBounds().Center);
    // Seen from +z the mirrored square winds clockwise: its computed normals point at +z
    // too, so the file's front is still the front.
    auto faces = std::make_shared<Mesh>();
    faces->SetVertices(mesh->Vertices());
    faces->SetTriangles(mesh->Triangles());
    faces->RecalculateNormals();
    for (const auto& n : faces->Normals()) EXPECT_TRUE(Approximately(Vec3(0, 0, 1), n));
    // Tangents only when asked for.
    auto plain = ObjMeshReader::Read(quad, "quad", &error, false);
    ASSERT_NE(nullptr, plain) << error;
    EXPECT_EQ(4u, plain->UV().size());
    EXPECT_TRUE(plain->Tangents().empty());
    // Without normals or UVs in the file: normals from the faces, no UVs and no tangents.
    auto bare = ObjMeshReader::Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "bare");
    ASSERT_NE(nullptr, bare);
    EXPECT_TRUE(bare->UV().empty());
    EXPECT_TRUE(bare->Tangents().empty());
    EXPECT_TRUE(Approximately(Vec3(0, 0, 1), bare->Normals()[0]));
}

TEST(ObjMeshReaderTest, IndicesAndNumbersAreChecked) {
    const struct {
        const char* what;
        std::string text;
        const char* why;  // empty: read, with that many triangle indices
        size_t indices;
    } cases[] = {
        {"relative indices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", "", 3},
        {"a pentagon", "v 0 0 0\nv 2 0 0\nv 3 1 0\nv 1 2 0\nv -1 1 0\nf 1 2 3 4 5\n", "", 9},
        {"groups into one mesh", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng a\nf 1 2 3\ng b\nf 3 2 1\n", "", 6},
        {"material files named", "mtllib ../../etc/passwd\nusemtl red\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "", 3},
        {"an index past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "names a position", 0},
        {"an index too far back", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -7\n", "names a position", 0},
        {"a UV past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/2 3/3\n", "names a UV", 0},
        {"a normal past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//4 2//4 3//4\n", "names a normal", 0},
        {"a number beyond the float range", "v 0 0 0\nv 1e999 0 0\nv 0 1 0\nf 1 2 3\n", "not finite", 0},
        {"no faces", "v 0 0 0\nv 1 0 0\nv 0 1 0\n", "no faces", 0},
        {"lines only", "v 0 0 0\nv 1 0 0\nl 1 2\n", "no faces", 0},
        {"no text", "", "no faces", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto mesh = ObjMeshReader::Read(c.text, "case", &error);
        if (std::string(c.why).empty()) {
            ASSERT_NE(nullptr, mesh) << c.what << ": " << error;
            EXPECT_EQ(c.indices, mesh->Triangles().size()) << c.what;
        } else {
            EXPECT_EQ(nullptr, mesh) << c.what;
            EXPECT_NE(std::string::npos, error.find(c.why)) << c.what << ": " << error;
        }
    }
}

}  // namespace
}  // namespace cv
