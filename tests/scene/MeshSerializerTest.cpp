// The binary mesh format of compound-collider parts: the reader's vectors, its refusals of
// short, inconsistent and out-of-range data, and the writer's encoding read back.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "engine/render/Mesh.h"
#include "scene/mesh/MeshSerializer.h"

namespace cv {
namespace {

// Little-endian bytes of a mesh file, written field by field.
struct Bytes {
    // Each writer method appends to this and returns the object, so a whole file can be written as
    // one chain in the order of its fields.
    std::vector<uint8_t> data;
    Bytes& U8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    // Low byte first: 64001 is 0xFA01 and becomes 01 FA.
    Bytes& U16(uint16_t v) {
        data.push_back(static_cast<uint8_t>(v));
        data.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    Bytes& F32(float v) {
        // The bits are taken as an integer and shifted out from the low end, so the result does
        // not depend on the byte order of the machine. 1.0f is 0x3F800000 and becomes 00 00 80 3F.
        const auto bits = std::bit_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    // Five bytes: vertex count, triangle count, format. The counts are not checked against what is
    // appended afterwards, which lets the tests announce data that is not there.
    Bytes& Header(uint16_t vc, uint16_t tc, uint8_t format) { return U16(vc).U16(tc).U8(format); }
};

// The triangle (0, 0, 0), (1, 0, 0), (0, 2, 0) of the format's description.
Bytes Triangle(uint8_t format = 1) {
    Bytes b;
    // The six floats are the bounds as minimum and maximum per axis: x 0 to 1, y 0 to 2, z 0 to 0.
    b.Header(3, 1, format).F32(0).F32(1).F32(0).F32(2).F32(0).F32(0);
    // Positions are 16-bit steps between those bounds, 0 for the minimum and 65535 for the
    // maximum. So the second vertex gets x = 1 and the third y = 2, while z stays 0 because its
    // range is empty.
    b.U16(0).U16(0).U16(0).U16(65535).U16(0).U16(0).U16(0).U16(65535).U16(0);
    b.U16(0).U16(1).U16(2);
    return b;
}

// Returns the message of the refusal, or an empty string when the data was read. Any other
// exception type is not caught and fails the test.
std::string ReadError(const std::vector<uint8_t>& bytes) {
    try {
        MeshSerializer::ReadMesh(bytes);
    } catch (const ArgumentException& error) {
        return error.what();
    }
    return {};
}

TEST(MeshSerializerTest, HeadersAreCheckedInOrder) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Data;
        const char* Error;  // empty: read
    };
    // The checks run in the order length, vertex count, triangle count, format, so data with
    // several mistakes reports the first one. The largest count allowed is 64000. Format bit 1
    // stands for positions and is required, which refuses 0, 2 and 16, while 15 has all four known
    // bits. An index must be below the vertex count, so even index 0 is refused in a mesh without
    // vertices.
    const Case cases[] = {
        {"empty mesh", {0, 0, 0, 0, 1}, ""},
        {"nothing", {}, "Invalid mesh file!"},
        {"four bytes", {0, 0, 0, 0}, "Invalid mesh file!"},
        {"vc 64001", Bytes().Header(64001, 0, 1).data, "Invalid vertex count in the mesh data!"},
        // 64000 passes the header: what fails is the missing data after it.
        {"vc 64000", Bytes().Header(64000, 0, 1).data, "Unexpected end of the mesh data!"},
        {"tc 64001", Bytes().Header(0, 64001, 1).data, "Invalid triangle count in the mesh data!"},
        {"vc before tc", Bytes().Header(64001, 64001, 16).data, "Invalid vertex count in the mesh data!"},
        {"format 2", Bytes().Header(0, 0, 2).data, "Invalid vertex format in the mesh data!"},
        {"format 16", Bytes().Header(0, 0, 16).data, "Invalid vertex format in the mesh data!"},
        {"format 0", Bytes().Header(0, 0, 0).data, "Invalid vertex format in the mesh data!"},
        {"format 15, no vertices", Bytes().Header(0, 0, 15).data, ""},
        {"index of vc", Bytes().Header(0, 1, 1).U16(0).U16(0).U16(0).data, "Invalid vertex index in the mesh data!"},
        {"NaN bounds",
         Bytes()
             .Header(1, 0, 1)
             .F32(std::numeric_limits<float>::quiet_NaN())
             .F32(1)
             .F32(0)
             .F32(1)
             .F32(0)
             .F32(1)
             .U16(0)
             .U16(0)
             .U16(0)
             .data,
         "Invalid vertex bounds in the mesh data!"},
        {"infinite UV bounds", Bytes().Header(1, 0, 9).F32(0).F32(1).F32(0).F32(1).F32(0).F32(1).U16(0).U16(0).U16(0)
                                   .F32(std::numeric_limits<float>::infinity()).F32(1).F32(0).F32(1).U16(0).U16(0).data,
         "Invalid UV bounds in the mesh data!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadError(c.Data), c.Error) << c.Name;
        // The checks below expect an empty mesh. A readable case with vertices would fail here and
        // belongs in another test.
        if (*c.Error) continue;
        auto mesh = MeshSerializer::ReadMesh(c.Data);
        EXPECT_EQ(mesh->VertexCount(), 0u) << c.Name;
        EXPECT_TRUE(mesh->Triangles().empty()) << c.Name;
    }
}

TEST(MeshSerializerTest, PositionsNormalsAndUVsMapTheirRanges) {
    auto triangle = MeshSerializer::ReadMesh(Triangle().data);
    EXPECT_EQ(triangle->Vertices(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}));
    EXPECT_EQ(triangle->Triangles(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(triangle->Normals().empty());

    // Normals (128, 255, 1) and tangents, then UVs from 0.5 to 1.5.
    Bytes b;
    // The format is the sum of its sections: 1 positions, 2 normals, 4 tangents, 8 UVs. In the
    // range -1 to 1, 32768 of 65535 steps lands at about 0.000015, not exactly 0, which is why x
    // is compared with a tolerance; 0 and 65535 hit the bounds exactly.
    b.Header(1, 0, 1 | 2 | 4 | 8).F32(-1).F32(1).F32(-1).F32(1).F32(-1).F32(1).U16(32768).U16(0).U16(65535);
    // A signed component is stored as (byte - 128) / 127: 128 is 0, 255 is 1 and 1 is -1. The four
    // tangent bytes below follow the same rule.
    b.U8(128).U8(255).U8(1);
    b.U8(255).U8(128).U8(128).U8(1);
    // UVs have bounds of their own, u from 0.5 to 1.5 and v from 0 to 4. Step 0 gives u = 0.5 and
    // step 65535 gives v = 4.
    b.F32(0.5f).F32(1.5f).F32(0).F32(4).U16(0).U16(65535);
    auto mesh = MeshSerializer::ReadMesh(b.data);
    ASSERT_EQ(mesh->VertexCount(), 1u);
    EXPECT_NEAR(mesh->Vertices()[0].x, 0, 1e-4f);
    EXPECT_EQ(mesh->Vertices()[0].y, -1);
    EXPECT_EQ(mesh->Vertices()[0].z, 1);
    EXPECT_EQ(mesh->Normals()[0], Vec3(0, 1, -1));
    EXPECT_EQ(mesh->Tangents()[0], Vec4(1, 0, 0, -1));
    EXPECT_EQ(mesh->UV()[0], Vec2(0.5f, 4));

    // Bytes after the triangles are ignored.
    auto longer = Triangle();
    longer.U8(9).U8(9);
    EXPECT_EQ(MeshSerializer::ReadMesh(longer.data)->Vertices(), triangle->Vertices());
}

TEST(MeshSerializerTest, DataCutShortAnywhereIsRefusedBeforeItIsRead) {
    // Every section announced by the header: each cut inside them is an error, never a read past the end.
    Bytes full;
    // Format 15 turns on every section. They follow one after the other, each for all vertices:
    // bounds, positions, normals, tangents, UV bounds, UVs, then triangles, 85 bytes in all.
    full.Header(2, 1, 15).F32(0).F32(1).F32(0).F32(1).F32(0).F32(1);
    full.U16(0).U16(0).U16(0).U16(1).U16(1).U16(1);
    full.U8(128).U8(128).U8(255).U8(128).U8(128).U8(255);
    full.U8(128).U8(128).U8(255).U8(255).U8(128).U8(128).U8(255).U8(255);
    full.F32(0).F32(1).F32(0).F32(1).U16(0).U16(0).U16(1).U16(1);
    full.U16(0).U16(1).U16(0);
    // The complete data has to be readable first; otherwise the errors below could have another
    // cause than the cut.
    ASSERT_NO_THROW(MeshSerializer::ReadMesh(full.data));
    // Starts at 5, since anything shorter than the header is refused with a different message.
    // Every cut must report the missing data, whatever section it falls into.
    for (size_t size = 5; size < full.data.size(); ++size) {
        std::vector<uint8_t> cut(full.data.begin(), full.data.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(ReadError(cut), "Unexpected end of the mesh data!") << size << " bytes";
    }
}

TEST(MeshSerializerTest, WhatTheWriterEncodesReadsBackWithinItsSteps) {
    EXPECT_THROW(MeshSerializer::WriteMesh(nullptr, false), ArgumentException);
    try {
        MeshSerializer::WriteMesh(nullptr, false);
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "No mesh given!");
    }

    Mesh mesh;
    // All four vertices share z = 1, so the z range has no width, while x spans 5 units from -2 to
    // 3.
    ASSERT_TRUE(mesh.SetVertices({{-2, 0, 1}, {3, 0.5f, 1}, {0, 4, 1}, {1, 1, 1}}));
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 2, 3, 0}));
    ASSERT_TRUE(mesh.SetNormals({{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}));
    ASSERT_TRUE(mesh.SetTangents({{1, 0, 0, 1}, {1, 0, 0, -1}, {0, 0, 1, 1}, {0, 1, 0, 1}}));
    ASSERT_TRUE(mesh.SetUV({{0, 0}, {1, 0}, {0.5f, 1}, {0.25f, 0.25f}}));

    // The mesh has tangents in both cases, and the flag alone decides whether they are written.
    // Format 11 is 1 + 2 + 8; tangents add 4 to the format and 16 bytes to the size.
    struct Case {
        bool Tangents;
        uint8_t Format;
        size_t Size;
    };
    // 5 header + 24 + 4*6 positions + 4*3 normals (+ 4*4 tangents) + 16 + 4*4 UVs + 6*2 indices.
    for (auto [tangents, format, size] : {Case{false, 11, 109}, Case{true, 15, 125}}) {
        auto bytes = MeshSerializer::WriteMesh(&mesh, tangents);
        EXPECT_EQ(bytes.size(), size);
        EXPECT_EQ(bytes[4], format);
        auto back = MeshSerializer::ReadMesh(bytes);
        ASSERT_EQ(back->VertexCount(), 4u);
        EXPECT_EQ(back->Triangles(), mesh.Triangles());
        // The tolerances come from the encoding: the widest range, 5 on x, has steps of 5 / 65535,
        // about 0.00008, and a normal has steps of 1 / 127.
        for (size_t i = 0; i < 4; ++i) {
            // A 16-bit step of each range; the flat z range grows by the writer's 0.001 cube.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(back->Vertices()[i][axis], mesh.Vertices()[i][axis], 1e-4f) << i;
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(back->Normals()[i][axis], mesh.Normals()[i][axis], 1.0f / 127) << i;
            for (int axis = 0; axis < 2; ++axis) EXPECT_NEAR(back->UV()[i][axis], mesh.UV()[i][axis], 1e-4f) << i;
        }
        EXPECT_EQ(back->Tangents().empty(), !tangents);
    }

    // A mesh of nothing but positions is format 1.
    Mesh bare;
    ASSERT_TRUE(bare.SetVertices({{0, 0, 0}}));
    // Tangents are asked for but the mesh has none, so their bit stays off instead of the call
    // failing.
    EXPECT_EQ(MeshSerializer::WriteMesh(&bare, true)[4], 1);
    // A single vertex has no extent on any axis. Over a range of 0.001 one step is about
    // 0.000000015, so the position still comes back within the tolerance.
    EXPECT_NEAR(MeshSerializer::ReadMesh(MeshSerializer::WriteMesh(&bare, true))->Vertices()[0].x, 0, 1e-7f);
}

}  // namespace
}  // namespace cv
