/*
 * Answers bounds, ray and nearest-point queries for a mesh shape. Each call reads the object's
 * matrix and turns the vertices into world space afresh, so a moved object needs no update here.
 * Raycast and ClosestPoint walk the index list three entries at a time, one triangle each; for a
 * convex collider they first ask Inside whether the point lies in the solid. The setters call
 * ShapeChanged only when the value differs.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"

namespace cv {
namespace {
// The fourth component is 1 so that the matrix's translation applies; this is for points, not
// directions.
Vec3 ToWorld(const Mat4& m, const Vec3& v) { return Vec3(m * glm::vec4(v, 1)); }

// The point of triangle abc nearest to p, by the regions of the triangle's Voronoi diagram.
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // Past the corner tests, vc at or below zero puts p on the outer side of edge ab. Example: a
    // (0,0,0), b (2,0,0), c (0,2,0), p (1,-1,0) give d1 = 2, d2 = d3 = d4 = -2 and vc = -8, so the
    // result is a + ab * 2/4 = (1,0,0).
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denominator = va + vb + vc;
    if (denominator == 0) return a;  // a degenerate triangle
    float v = vb / denominator, w = vc / denominator;
    return a + ab * v + ac * w;
}
}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const ColliderMesh> mesh) {
    // Compared by pointer, not by contents: another mesh object with equal data still counts as a
    // change.
    if (mesh == _mesh) return;
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == _convex) return;
    _convex = convex;
    ShapeChanged();
}

Bounds MeshCollider::WorldBounds() const {
    const Mat4& toWorld = GetTransform().LocalToWorld();
    // Without vertices the box has no size and sits at the object's position, the matrix's fourth
    // column.
    if (!_mesh || _mesh->Vertices().empty()) return Bounds(Vec3(toWorld[3]), Vec3(0));
    // Starts inside out, so the first vertex sets both corners.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& v : _mesh->Vertices()) {
        Vec3 world = ToWorld(toWorld, v);
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return Bounds::FromMinMax(lo, hi);
}

// Needs a mesh with vertices, since it divides by their count; both callers check for a mesh and a
// triangle first. A point exactly on a face plane counts as inside.
bool MeshCollider::Inside(const Mat4& toWorld, const Vec3& world) const {
    // Behind every face plane, each turned away from the centre of the vertices (which lies
    // inside a hull), so the triangles' winding does not matter.
    const auto& vertices = _mesh->Vertices();
    const auto& indices = _mesh->Indices();
    Vec3 centre(0);
    for (const auto& v : vertices) centre += ToWorld(toWorld, v);
    centre /= static_cast<float>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = ToWorld(toWorld, vertices[indices[i]]);
        Vec3 n = glm::cross(ToWorld(toWorld, vertices[indices[i + 1]]) - a, ToWorld(toWorld, vertices[indices[i + 2]]) - a);
        if (glm::dot(n, n) == 0) continue;
        // Example: a face at z = 1 with n = (0,0,-1) and the centre at z = 0 gives 1, so n turns
        // to +z; a point at z = 2 is then in front and outside.
        if (glm::dot(n, centre - a) > 0) n = -n;
        if (glm::dot(n, world - a) > 0) return false;
    }
    return true;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!_mesh || _mesh->TriangleCount() == 0) return false;
    const Mat4& toWorld = GetTransform().LocalToWorld();
    if (_convex && Inside(toWorld, ray.Origin)) {
        // No face was crossed, so the normal simply points back along the ray.
        hit = RaycastHit{ray.Origin, -ray.Direction, 0, this};
        return true;
    }
    const auto& vertices = _mesh->Vertices();
    const auto& indices = _mesh->Indices();
    bool found = false;
    // Starting at maxDistance lets one comparison enforce both the range and the nearest hit so
    // far.
    float nearest = maxDistance;
    Vec3 normal(0);
    for (size_t i = 0; i < indices.size(); i += 3) {
        // Both faces count: a collider has no back face.
        Vec3 a = ToWorld(toWorld, vertices[indices[i]]);
        Vec3 e1 = ToWorld(toWorld, vertices[indices[i + 1]]) - a;
        Vec3 e2 = ToWorld(toWorld, vertices[indices[i + 2]]) - a;
        Vec3 p = glm::cross(ray.Direction, e2);
        float det = glm::dot(e1, p);
        // Near zero the ray runs parallel to the triangle or the triangle has no area; dividing
        // would blow up.
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vec3 s = ray.Origin - a;
        float u = glm::dot(s, p) * inv;
        // u and v weigh e1 and e2. With a at the origin, unit edges along x and y and a ray from
        // (0.25,0.25,1) down z, u = v = 0.25 and t = 1: a hit.
        if (u < 0 || u > 1) continue;
        Vec3 q = glm::cross(s, e1);
        float v = glm::dot(ray.Direction, q) * inv;
        if (v < 0 || u + v > 1) continue;
        float t = glm::dot(e2, q) * inv;
        if (t < 0 || t > nearest) continue;
        nearest = t;
        found = true;
        normal = glm::normalize(glm::cross(e1, e2));
        if (glm::dot(normal, ray.Direction) > 0) normal = -normal;
    }
    // On a miss the caller's hit is left as it was.
    if (found) hit = RaycastHit{ray.GetPoint(nearest), normal, nearest, this};
    return found;
}

Vec3 MeshCollider::ClosestPoint(const Vec3& world) const {
    const Mat4& toWorld = GetTransform().LocalToWorld();
    if (!_mesh || _mesh->Vertices().empty()) return Vec3(toWorld[3]);
    // A point within the solid is its own nearest point, so distance tests built on this see zero
    // there.
    if (_convex && _mesh->TriangleCount() > 0 && Inside(toWorld, world)) return world;
    const auto& vertices = _mesh->Vertices();
    const auto& indices = _mesh->Indices();
    if (indices.empty()) {
        // Points without faces: the nearest vertex.
        Vec3 best = ToWorld(toWorld, vertices.front());
        for (const auto& v : vertices) {
            Vec3 w = ToWorld(toWorld, v);
            if (glm::dot(w - world, w - world) < glm::dot(best - world, best - world)) best = w;
        }
        return best;
    }
    Vec3 best(0);
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < indices.size(); i += 3) {
        Vec3 q = ClosestOnTriangle(world, ToWorld(toWorld, vertices[indices[i]]), ToWorld(toWorld, vertices[indices[i + 1]]),
                                   ToWorld(toWorld, vertices[indices[i + 2]]));
        float d = glm::dot(q - world, q - world);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

}  // namespace cv
