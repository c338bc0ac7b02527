#pragma once
// A mesh collider: a ColliderMesh in the object's local space, turned and scaled with the
// object. A convex one stands for the convex hull of its vertices and is solid, so it can be
// a part of a moving body; a triangle mesh is only its surface and is simulated as static
// (or moved with its object, never pushed by contacts).
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderMesh.h"

namespace cv {

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;

    const std::shared_ptr<const ColliderMesh>& SharedMesh() const { return _mesh; }
    // Null clears the shape: the collider then finds and simulates nothing.
    void SetSharedMesh(std::shared_ptr<const ColliderMesh> mesh);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

    Bounds WorldBounds() const override;
    // Against the triangles (for a convex collider those of its hull, which the given
    // triangles are meant to be); a ray from inside a convex mesh hits at its origin.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& world) const override;
    bool HasShape() const override { return _mesh && !_mesh->Vertices().empty(); }

private:
    bool Inside(const Mat4& toWorld, const Vec3& world) const;

    std::shared_ptr<const ColliderMesh> _mesh;
    bool _convex = false;
};

}  // namespace cv
