// Meshes read from OBJ models: mirrored into the left-handed world with their fronts kept,
// and every index and number checked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/ObjMeshReader.h"
#include "support/CostRatio.h"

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

// `faces` faces of `corners` corners each, on the points of a circle, their corners parted by
// `blank`.
std::string Polygons(size_t faces, size_t corners, const char* blank = " ") {
    std::string text;
    for (size_t i = 0; i < corners; ++i) {
        const double t = 6.283185307 * static_cast<double>(i) / static_cast<double>(corners);
        text += "v " + std::to_string(std::cos(t)) + " " + std::to_string(std::sin(t)) + " 0\n";
    }
    for (size_t f = 0; f < faces; ++f) {
        text += "f";
        for (size_t i = 1; i <= corners; ++i) text += blank + std::to_string(i);
        text += "\n";
    }
    return text;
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
        {"a face of 255 corners", Polygons(1, 255), "", 3 * 253},
        {"a face of 256 corners", Polygons(1, 256), "a face has 256 corners, more than 255", 0},
        {"a face of 256 corners split by tabs", Polygons(1, 256, "\t"), "a face has 256 corners", 0},
        {"sixteen faces of 255 corners", Polygons(16, 255), "", 16 * 3 * 253},
        {"seventeen faces of 255 corners", Polygons(17, 255), "the model's polygons have too many corners", 0},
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

// A face of 100,000 corners (2.7 MB) took the library minutes to split; it is refused as the
// text is counted, for less than reading a model of as many corners in triangles costs.
TEST(ObjMeshReaderTest, AFaceOfAHundredThousandCornersIsRefusedForLessThanATriangleModel) {
    constexpr size_t corners = 100000;
    std::string points;
    for (size_t i = 0; i < corners; ++i) points += "v " + std::to_string(i % 317) + " " + std::to_string(i / 317) + " 0\n";
    std::string hostile = points + "f";
    for (size_t i = 1; i <= corners; ++i) hostile += " " + std::to_string(i);
    hostile += "\n";
    // The bare baseline: the same points in triangles, each corner named once.
    std::string triangles = points;
    for (size_t i = 1; i + 2 <= corners; i += 3)
        triangles += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";

    std::string error;
    EXPECT_EQ(nullptr, ObjMeshReader::Read(hostile, "hostile", &error));
    EXPECT_EQ("a face has 100000 corners, more than 255", error);
    ASSERT_NE(nullptr, ObjMeshReader::Read(triangles, "triangles"));
    const double ratio = test::CostRatio([&] { ObjMeshReader::Read(hostile, "hostile"); },
                                         [&] { ObjMeshReader::Read(triangles, "triangles"); }, 1);
    EXPECT_LT(ratio, 1.0);
}

}  // namespace
}  // namespace cv
