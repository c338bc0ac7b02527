#pragma once
// The compact binary mesh of compound-collider parts, shared with the content the service
// delivers. Little-endian; vc vertices and tc triangles:
//   u16 vc (at most 64000), u16 tc (at most 64000), u8 format (1 positions, always set;
//   + 2 normals, + 4 tangents, + 8 UVs);
//   positions: when vc > 0, f32 minX maxX minY maxY minZ maxZ, then vc triples of u16, each
//     min + (max - min) * q / 65535 on its axis;
//   normals: vc triples of u8, tangents: vc quadruples of u8, each component (b - 128) / 127;
//   UVs: when vc > 0, f32 minU maxU minV maxV, then vc pairs of u16 as the positions;
//   triangles: 3 * tc u16 vertex indices. Bytes after them are ignored.
//
// The bytes are downloaded content: the reader checks that what it reads is there before
// every read, refuses an index of vc or more and bounds that give no finite position, and
// raises ArgumentException with the reason; it never reads past the data.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace cv {

class Mesh;

class MeshSerializer {
public:
    static constexpr uint16_t MaxVertexCount = 64000;
    static constexpr uint16_t MaxTriangleCount = 64000;

    // The mesh with its positions, the channels the format names and its triangles.
    static std::shared_ptr<Mesh> ReadMesh(std::span<const uint8_t> bytes);
    // The encoding of a mesh (tangents only when asked for and present); ArgumentException
    // "No mesh given!" without one, and for a mesh beyond the format's counts.
    static std::vector<uint8_t> WriteMesh(const Mesh* mesh, bool saveTangents);
};

}  // namespace cv
