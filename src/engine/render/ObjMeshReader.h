#pragma once
// Reads a mesh from the text of an OBJ model (tinyobjloader, from memory only: a model
// never opens the material files or any other file it names). Every group of the model
// goes into the one mesh; polygons are split into triangles. The file's axes are
// right-handed, so x is mirrored into this left-handed world and each triangle's winding
// turned, and the model looks as it did where it was made. UVs stay as written (v up).
// Normals come from the file when every vertex has one, else from the faces; tangents are
// made when there are UVs and the caller asks for them (a material with a normal map). Every
// index and number is checked: a model with an index that names nothing, a number that is not
// finite, no face or too many vertices is refused. The library splits a polygon in time that
// grows with the square of its corners, so the text is counted before it reads it: a face of
// more than MaxFaceCorners corners, polygons whose corners squared add up to more than
// MaxPolygonWork, or more positions or corners than a mesh may hold refuse the model.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cv {

class Mesh;

class ObjMeshReader {
public:
    // The most corners of one face (the library's own limit).
    static constexpr size_t MaxFaceCorners = 255;
    // The most work of splitting polygons: the sum of their corners squared (a few hundred
    // polygons of 64 corners, sixteen of 255).
    static constexpr uint64_t MaxPolygonWork = uint64_t{1} << 20;

    // The mesh of the model, named `name`; null, with `error` set, when it is refused.
    static std::shared_ptr<Mesh> Read(std::string_view text, std::string name, std::string* error = nullptr,
                                      bool computeTangents = true);
};

}  // namespace cv
