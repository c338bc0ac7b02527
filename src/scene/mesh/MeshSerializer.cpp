/*
 * Converts meshes to and from a compact little-endian byte format. Both directions walk the same
 * order: counts, format flags, positions, optional normals, tangents and UVs, then triangle
 * indices; a change to one side needs the same change in the other. Positions and UVs are stored
 * as 16-bit steps within a stored range, normals and tangents as single bytes, so a round trip
 * loses precision. Bad input on either side ends in an ArgumentException.
 */
#include "scene/mesh/MeshSerializer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "base/Errors.h"
#include "engine/render/Mesh.h"

namespace cv {
namespace {

// Bits that add up: a file with positions and UVs has format 9. All four make 15, the highest
// value ReadMesh accepts.
enum Format : uint8_t { Positions = 1, Normals = 2, Tangents = 4, UVs = 8 };

[[noreturn]] void Refuse(const char* message) { throw ArgumentException(message); }

// Reads the data front to back; every read first checks that its bytes are there.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    // Whether `count` items of `size` bytes each lie ahead.
    void Need(size_t count, size_t size) const {
        // Dividing the bytes left avoids a product that could overflow: with 10 bytes left and
        // items of 6, one fits and two are refused. The position moves only after a successful
        // check, so it cannot pass the end and the subtraction cannot wrap.
        if (count > (_bytes.size() - _at) / size) Refuse("Unexpected end of the mesh data!");
    }
    uint8_t U8() {
        Need(1, 1);
        return _bytes[_at++];
    }
    uint16_t U16() {
        Need(1, 2);
        // Low byte first: 0x34 then 0x12 reads as 0x1234.
        uint16_t value = static_cast<uint16_t>(_bytes[_at] | _bytes[_at + 1] << 8);
        _at += 2;
        return value;
    }
    float F32() {
        Need(1, 4);
        uint32_t bits = 0;
        // Starts at the highest byte and shifts down to the lowest, so the result does not depend
        // on the host's byte order.
        for (int i = 3; i >= 0; --i) bits = bits << 8 | _bytes[_at + static_cast<size_t>(i)];
        _at += 4;
        return std::bit_cast<float>(bits);
    }

private:
    std::span<const uint8_t> _bytes;
    size_t _at = 0;
};

// Step 0 gives min and 65535 gives max; between 0 and 10, step 13107 gives 2.
float Dequantize(float min, float max, uint16_t q) { return min + (max - min) * static_cast<float>(q) / 65535.0f; }
// Byte 128 is exactly 0, 255 is 1 and 1 is -1; byte 0 falls slightly below -1.
float Unit(uint8_t b) { return (static_cast<float>(b) - 128.0f) / 127.0f; }

class Writer {
public:
    void U8(uint8_t value) { _bytes.push_back(value); }
    void U16(uint16_t value) {
        _bytes.push_back(static_cast<uint8_t>(value));
        _bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void F32(float value) {
        const auto bits = std::bit_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    // The integer part of the value's place between min and max, in 0 .. 65535 (0 for a value
    // that is not a number).
    void Quantized(float value, float min, float max) {
        // Clamping comes before the cast, because converting a float outside the integer type's
        // range is undefined. The fraction is cut off, not rounded, so a value comes back up to
        // one step lower.
        U16(static_cast<uint16_t>(Clamped((value - min) / (max - min) * 65535.0f, 65535)));
    }
    // The inverse of the reader's Unit, also cut off: 0.5 becomes 191, which reads back as about
    // 0.496. Components beyond the byte's range stick at 0 or 255.
    void Unit(float value) { U8(static_cast<uint8_t>(Clamped(value * 127.0f + 128.0f, 255))); }
    std::vector<uint8_t> Take() { return std::move(_bytes); }

private:
    // A NaN fails the comparison and so becomes 0, as negatives do.
    static float Clamped(float value, float max) { return value >= 0 ? std::min(value, max) : 0; }

    std::vector<uint8_t> _bytes;
};

}  // namespace

std::shared_ptr<Mesh> MeshSerializer::ReadMesh(std::span<const uint8_t> bytes) {
    // The two counts and the format byte take five bytes, so anything shorter cannot hold a
    // header.
    if (bytes.size() <= 4) Refuse("Invalid mesh file!");
    Reader in(bytes);
    const uint16_t vc = in.U16();
    const uint16_t tc = in.U16();
    const uint8_t format = in.U8();
    if (vc > MaxVertexCount) Refuse("Invalid vertex count in the mesh data!");
    if (tc > MaxTriangleCount) Refuse("Invalid triangle count in the mesh data!");
    // Rejects unknown flag bits, and requires the positions flag even when the vertex count is 0.
    if (format > 15 || !(format & Positions)) Refuse("Invalid vertex format in the mesh data!");

    auto mesh = std::make_shared<Mesh>();
    if (vc > 0) {
        float bounds[6];
        // The range is stored axis by axis: min x, max x, min y, max y, min z, max z.
        for (float& b : bounds) b = in.F32();
        // Checked before the vector is sized, so a short file is refused without allocating for
        // vertices it does not hold.
        in.Need(vc, 6);
        std::vector<Vec3> positions(vc);
        for (auto& p : positions) {
            // Separate declarators run left to right, which fixes the byte order; reads passed as
            // function arguments would have no such guarantee.
            const uint16_t x = in.U16(), y = in.U16(), z = in.U16();
            p = {Dequantize(bounds[0], bounds[1], x), Dequantize(bounds[2], bounds[3], y),
                 Dequantize(bounds[4], bounds[5], z)};
        }
        // Dequantizing does not check the stored range; a NaN or infinite bound is caught here
        // through the positions it produces.
        if (!mesh->SetVertices(std::move(positions))) Refuse("Invalid vertex bounds in the mesh data!");
    }
    if (format & Normals) {
        in.Need(vc, 3);
        std::vector<Vec3> normals(vc);
        for (auto& n : normals) {
            const uint8_t x = in.U8(), y = in.U8(), z = in.U8();
            n = {Unit(x), Unit(y), Unit(z)};
        }
        mesh->SetNormals(std::move(normals));
    }
    if (format & Tangents) {
        in.Need(vc, 4);
        std::vector<Vec4> tangents(vc);
        for (auto& t : tangents) {
            const uint8_t x = in.U8(), y = in.U8(), z = in.U8(), w = in.U8();
            t = {Unit(x), Unit(y), Unit(z), Unit(w)};
        }
        mesh->SetTangents(std::move(tangents));
    }
    // Without vertices there is no UV range to read even if the flag is set. Normals and tangents
    // need no such test, since their blocks are then zero bytes long. WriteMesh applies the same
    // condition.
    if ((format & UVs) && vc > 0) {
        float bounds[4];
        for (float& b : bounds) b = in.F32();
        in.Need(vc, 4);
        std::vector<Vec2> uvs(vc);
        for (auto& uv : uvs) {
            const uint16_t u = in.U16(), v = in.U16();
            uv = {Dequantize(bounds[0], bounds[1], u), Dequantize(bounds[2], bounds[3], v)};
            if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) Refuse("Invalid UV bounds in the mesh data!");
        }
        mesh->SetUV(std::move(uvs));
    }
    // Bytes left over after the last index are not looked at.
    in.Need(size_t{3} * tc, 2);
    std::vector<int32_t> triangles(size_t{3} * tc);
    for (auto& index : triangles) {
        index = in.U16();
        // With no vertices, every index is refused, so such a file can only have zero triangles.
        if (index >= vc) Refuse("Invalid vertex index in the mesh data!");
    }
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Four vertices and two triangles with nothing else take 65 bytes: 5 of header, 24 of range, 24 of
// positions and 12 of indices. UVs add 32.
std::vector<uint8_t> MeshSerializer::WriteMesh(const Mesh* mesh, bool saveTangents) {
    if (!mesh) Refuse("No mesh given!");
    const size_t vc = mesh->VertexCount();
    const size_t tc = mesh->Triangles().size() / 3;
    if (vc > MaxVertexCount || tc > MaxTriangleCount)
        Refuse("The mesh has more vertices or triangles than the format holds!");
    // The reader takes one entry per vertex from each flagged block, so a list that is not empty
    // must match the vertex count or the blocks after it shift.
    const bool normals = !mesh->Normals().empty();
    const bool tangents = saveTangents && !mesh->Tangents().empty();
    const bool uvs = !mesh->UV().empty();

    Writer out;
    out.U16(static_cast<uint16_t>(vc));
    out.U16(static_cast<uint16_t>(tc));
    out.U8(static_cast<uint8_t>(Positions | (normals ? Normals : 0) | (tangents ? Tangents : 0) | (uvs ? UVs : 0)));
    if (vc > 0) {
        // A small cube about the first vertex keeps every range above zero.
        const Vec3& first = mesh->Vertices().front();
        // Quantizing divides by the range, so a flat mesh needs this margin: with all z at 0 the
        // range is -0.0005 to 0.0005, and z is stored as 32767, a hair below 0.
        Vec3 min = first - Vec3(0.0005f), max = first + Vec3(0.0005f);
        for (const auto& v : mesh->Vertices()) {
            min = glm::min(min, v);
            max = glm::max(max, v);
        }
        for (int axis = 0; axis < 3; ++axis) {
            out.F32(min[axis]);
            out.F32(max[axis]);
        }
        // A second pass, because the steps depend on the final range.
        for (const auto& v : mesh->Vertices())
            for (int axis = 0; axis < 3; ++axis) out.Quantized(v[axis], min[axis], max[axis]);
    }
    if (normals)
        for (const auto& n : mesh->Normals())
            for (int axis = 0; axis < 3; ++axis) out.Unit(n[axis]);
    if (tangents)
        for (const auto& t : mesh->Tangents())
            for (int axis = 0; axis < 4; ++axis) out.Unit(t[axis]);
    if (uvs && vc > 0) {
        const Vec2& first = mesh->UV().front();
        // The same guard for UVs: if all are 0.5, the range becomes 0.499 to 0.501.
        Vec2 min = first - Vec2(0.001f), max = first + Vec2(0.001f);
        for (const auto& uv : mesh->UV()) {
            min = glm::min(min, uv);
            max = glm::max(max, uv);
        }
        for (int axis = 0; axis < 2; ++axis) {
            out.F32(min[axis]);
            out.F32(max[axis]);
        }
        for (const auto& uv : mesh->UV())
            for (int axis = 0; axis < 2; ++axis) out.Quantized(uv[axis], min[axis], max[axis]);
    }
    for (int32_t index : mesh->Triangles()) out.U16(static_cast<uint16_t>(index));
    return out.Take();
}

}  // namespace cv
