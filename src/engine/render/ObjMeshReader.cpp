#include "engine/render/ObjMeshReader.h"

// The package's shared library holds the implementation.
#include <tiny_obj_loader.h>

#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace cv {
namespace {

struct ObjError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One corner of a face: the position, UV and normal it names (-1: none).
struct Corner {
    int32_t Position, Uv, Normal;
    bool operator==(const Corner&) const = default;
};
struct CornerHash {
    size_t operator()(const Corner& c) const {
        uint64_t h = static_cast<uint32_t>(c.Position);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.Uv);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.Normal);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

bool Finite(const std::vector<tinyobj::real_t>& values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

class Builder {
public:
    explicit Builder(const tinyobj::attrib_t& attrib) : _attrib(attrib) {
        if (!Finite(attrib.vertices) || !Finite(attrib.texcoords) || !Finite(attrib.normals))
            throw ObjError("the model holds a number that is not finite");
    }

    int32_t Vertex(const tinyobj::index_t& index) {
        const Corner corner{Checked(index.vertex_index, _attrib.vertices.size() / 3, "position", false),
                            Checked(index.texcoord_index, _attrib.texcoords.size() / 2, "UV", true),
                            Checked(index.normal_index, _attrib.normals.size() / 3, "normal", true)};
        auto [it, added] = _corners.try_emplace(corner, static_cast<int32_t>(_positions.size()));
        if (!added) return it->second;
        if (_positions.size() >= Mesh::MaxVertices) throw ObjError("the model has too many vertices");
        const size_t p = static_cast<size_t>(corner.Position) * 3;
        // Mirrored in x: from the file's right-handed axes into this left-handed world.
        _positions.emplace_back(-_attrib.vertices[p], _attrib.vertices[p + 1], _attrib.vertices[p + 2]);
        if (corner.Uv >= 0) {
            const size_t t = static_cast<size_t>(corner.Uv) * 2;
            _uv.emplace_back(_attrib.texcoords[t], _attrib.texcoords[t + 1]);
            _anyUv = true;
        } else {
            _uv.emplace_back(0, 0);
        }
        if (corner.Normal >= 0) {
            const size_t n = static_cast<size_t>(corner.Normal) * 3;
            _normals.emplace_back(-_attrib.normals[n], _attrib.normals[n + 1], _attrib.normals[n + 2]);
        } else {
            _allNormals = false;
            _normals.emplace_back(0, 0, 0);
        }
        return it->second;
    }

    // The file's counter-clockwise front is clockwise once mirrored: the corners' order is
    // turned so the front stays the front.
    void Triangle(int32_t a, int32_t b, int32_t c) { _triangles.insert(_triangles.end(), {a, c, b}); }

    std::shared_ptr<Mesh> Finish(std::string name, bool computeTangents) {
        if (_triangles.empty()) throw ObjError("the model has no faces");
        auto mesh = std::make_shared<Mesh>(std::move(name));
        const bool anyUv = _anyUv, allNormals = _allNormals;
        // Counts and indices were checked on the way, so the mesh takes every part.
        if (!mesh->SetVertices(std::move(_positions)) || !mesh->SetTriangles(std::move(_triangles)))
            throw ObjError("the model's vertices do not make a mesh");
        if (anyUv) mesh->SetUV(std::move(_uv));
        if (allNormals) mesh->SetNormals(std::move(_normals));
        else mesh->RecalculateNormals();
        if (anyUv && computeTangents) mesh->RecalculateTangents();
        return mesh;
    }

private:
    static int32_t Checked(int index, size_t count, const char* what, bool optional) {
        if (optional && index == -1) return -1;
        if (index < 0 || static_cast<size_t>(index) >= count)
            throw ObjError(std::string("a face names a ") + what + " the model does not have");
        return index;
    }

    const tinyobj::attrib_t& _attrib;
    std::unordered_map<Corner, int32_t, CornerHash> _corners;
    std::vector<Vec3> _positions;
    std::vector<Vec2> _uv;
    std::vector<Vec3> _normals;
    std::vector<int32_t> _triangles;
    bool _anyUv = false;
    bool _allNormals = true;
};

// Counts what the text asks of the library, line by line as the library splits it (at "\n",
// "\r" or "\r\n"), in one pass: faces ("f" and a blank) by their corners, and positions
// ("v" and a blank). Throws for a model the library would take too long over or that could
// not make a mesh.
void CheckCounts(std::string_view text) {
    size_t positions = 0, corners = 0;
    uint64_t polygonWork = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        size_t i = 0;
        while (i < line.size() && blank(line[i])) ++i;
        if (i + 1 >= line.size() || !blank(line[i + 1])) continue;
        if (line[i] == 'v') {
            if (++positions > Mesh::MaxVertices) throw ObjError("the model has too many positions");
        } else if (line[i] == 'f') {
            // Each run of other characters is one corner (a NUL ends what the library reads of
            // a line, so counting past one counts more, never fewer).
            size_t face = 0;
            for (size_t k = i + 1; k < line.size(); ++k)
                if (!blank(line[k]) && blank(line[k - 1])) ++face;
            if (face > ObjMeshReader::MaxFaceCorners)
                throw ObjError("a face has " + std::to_string(face) + " corners, more than " +
                               std::to_string(ObjMeshReader::MaxFaceCorners));
            corners += face;
            if (corners > 8 * Mesh::MaxVertices) throw ObjError("the model has too many corners");
            if (face > 4) polygonWork += uint64_t{face} * face;
            if (polygonWork > ObjMeshReader::MaxPolygonWork) throw ObjError("the model's polygons have too many corners");
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> ObjMeshReader::Read(std::string_view text, std::string name, std::string* error,
                                          bool computeTangents) {
    try {
        CheckCounts(text);
        tinyobj::ObjReaderConfig config;
        config.triangulate = true;
        config.vertex_color = false;
        tinyobj::ObjReader reader;
        // An empty material text: "mtllib" lines find nothing, and no file is opened.
        if (!reader.ParseFromString(std::string(text), std::string(), config))
            throw ObjError(reader.Error().empty() ? "the text is no OBJ model" : reader.Error());
        Builder builder(reader.GetAttrib());
        for (const auto& shape : reader.GetShapes()) {
            const auto& indices = shape.mesh.indices;
            size_t offset = 0;
            for (unsigned char corners : shape.mesh.num_face_vertices) {
                if (offset + corners > indices.size()) throw ObjError("a face runs past the model's indices");
                // A polygon the loader left whole is split into a fan; lines and points draw nothing.
                for (size_t k = 2; k < corners; ++k)
                    builder.Triangle(builder.Vertex(indices[offset]), builder.Vertex(indices[offset + k - 1]),
                                     builder.Vertex(indices[offset + k]));
                offset += corners;
            }
        }
        return builder.Finish(std::move(name), computeTangents);
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return nullptr;
    }
}

}  // namespace cv
