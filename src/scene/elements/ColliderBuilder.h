#pragma once
// Builds an element's compound collider from its description: one convex mesh collider per
// part of the record (ColliderSkeleton), each on an object of its own named after the part,
// on layer "Scene", under the element's collider object, scaled by the description's scale,
// with an InputProxy to the element's input receiver so that touching any part acts on the
// element. The record and its meshes are downloaded content: a part that is not strict
// Base64 or not a valid binary mesh, and a record that does not parse, raise the reader's
// error; the parts built before it stay. A record of more than MaxParts parts is refused
// whole, before any part is read: logged, and the element keeps only its main collider (a
// part is a scene object and a body part of its own, so their number is what a compound
// costs). Main thread only.
#include <cstddef>
#include <memory>

namespace cv {

class ColliderMesh;
class GameObject;
class InputReciever;
class Mesh;
struct ManifestInfo;

class ColliderBuilder {
public:
    static constexpr size_t MaxParts = 256;

    static void ReadCollider(const ManifestInfo& manifest, GameObject& colliderObject,
                             const std::shared_ptr<InputReciever>& inputReciever);
    // The shape of a render mesh for a mesh collider; null for a mesh without vertices.
    static std::shared_ptr<const ColliderMesh> ShapeOf(const Mesh& mesh);
};

}  // namespace cv
