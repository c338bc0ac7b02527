/*
 * Builds a prism mesh from a flat outline and can attach it to a game object. CreateMesh checks
 * the content, places the vertex rings, assigns UVs, triangulates the front, and derives the back
 * and the wall from the same point order. Faces and wall have their own vertices at the same
 * positions because they need different UVs there. CreateObjectMesh touches its target only after
 * the mesh exists.
 */
#include "scene/mesh/MeshConstructor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "scene/mesh/Triangulator.h"

namespace cv {
namespace {

bool Finite(std::span<const Vec2> points) {
    return std::all_of(points.begin(), points.end(),
                       [](const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Returns false whatever happens, so a check can report and leave in one statement; a null error
// just drops the text.
bool Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The order matters: the list lengths are tested before first(n) and first(3) are taken, since a
// span must not be asked for more than it holds. UV lists longer than the outline pass, and their
// extra entries are neither checked nor used.
bool Check(const MeshConstructor::Prism& prism, std::string* error) {
    const size_t n = prism.FrontVertices.size();
    if (n == 0) return Refuse(error, "the outline has no point");
    if (n > MeshConstructor::MaxOutlinePoints)
        return Refuse(error,
                      "the outline has more than " + std::to_string(MeshConstructor::MaxOutlinePoints) + " points");
    if (prism.FrontUVs.size() < n || prism.BackUVs.size() < n)
        return Refuse(error, "the outline has " + std::to_string(n) + " points but fewer UVs");
    if (prism.SideUVs.size() < 3) return Refuse(error, "the side strip needs three UVs");
    if (prism.FrontTexturePixelWidth <= 0 || prism.FrontTexturePixelHeight <= 0)
        return Refuse(error, "the front sprite has no pixels");
    if (!Finite(prism.FrontVertices) || !Finite(prism.FrontUVs.first(n)) || !Finite(prism.BackUVs.first(n)) ||
        !Finite(prism.SideUVs.first(3)))
        return Refuse(error, "the outline holds a number that is not finite");
    return true;
}

}  // namespace

// Each sum reduces to segments - 1 + w, with w a fraction. For w 0.25 and 2 of 4 edges: 1.25 /
// 3.25, about 0.385 of the strip. Nothing clamps the result, so more segments than the maximum
// give more than 1.
float MeshConstructor::SideFraction(float sideWhitePercent, int32_t sideMaxSegments, int32_t sideSegments) {
    const float w = sideWhitePercent;
    const float shown = (1 - w) * static_cast<float>(sideSegments - 1) + static_cast<float>(sideSegments) * w;
    const float all = (1 - w) * static_cast<float>(sideMaxSegments - 1) + static_cast<float>(sideMaxSegments) * w;
    const float f = shown / all;
    // Content with no strip to speak of (no edges, or edges all white and none of them) shows it whole.
    return std::isfinite(f) ? f : 1.0f;
}

std::shared_ptr<Mesh> MeshConstructor::CreateMesh(const Prism& prism, std::string* error) {
    if (!Check(prism, error)) return nullptr;
    const size_t n = prism.FrontVertices.size();
    const auto ni = static_cast<int32_t>(n);
    const float w = static_cast<float>(prism.FrontTexturePixelWidth);
    const float h = static_cast<float>(prism.FrontTexturePixelHeight);
    const Vec3& size = prism.Size;
    const float t = size.y / 2;

    std::vector<Vec3> vertices(4 * n);
    for (size_t i = 0; i < n; ++i) {
        // With a width of 100 pixels and size.x 2, pixel 0 lands at x 0.99 and pixel 99 at -0.99.
        // The y below is not mirrored: with the same numbers, pixel 0 lands at -0.99 and pixel 99
        // at 0.99.
        const Vec2& p = prism.FrontVertices[i];
        // Mirrored in x, at the pixel's centre.
        const float x = (1 - p.x / w - 0.5f / w) * size.x - size.x / 2;
        const float y = (p.y / h + 0.5f / h) * size.z - size.z / 2;
        vertices[i] = Vec3(x, y, t);
        vertices[n + i] = Vec3(x, y, -t);
        vertices[2 * n + i] = Vec3(x, y, t);
        vertices[3 * n + i] = Vec3(x, y, -t);
    }

    const Vec2& s0 = prism.SideUVs[0];
    const Vec2& s1 = prism.SideUVs[1];
    const Vec2& s2 = prism.SideUVs[2];
    const float top =
        s0.y + SideFraction(prism.SideWhitePercent, prism.SideMaxSegments, prism.SideSegments) * (s2.y - s0.y);
    std::vector<Vec2> uv(4 * n);
    for (size_t i = 0; i < n; ++i) {
        // All vertices of a hidden face share one UV, so the face shows a single spot of the
        // texture instead of a picture.
        uv[i] = prism.HideFront ? Vec2(s0.x, 0) : prism.FrontUVs[i];
        const Vec2& back = prism.BackUVs[i];
        // Hiding wins over mirroring; a mirrored u of 0.2 becomes 0.8.
        uv[n + i] = prism.HideBack ? Vec2(s0.x, 0) : prism.UseBackImage ? Vec2(1 - back.x, back.y) : back;
        // The strip's two columns alternate around the outline.
        const float column = i % 2 == 1 ? s0.x : s1.x;
        uv[2 * n + i] = Vec2(column, top);
        uv[3 * n + i] = Vec2(column, s0.y);
    }

    // The front face is the outline's triangulation, written straight into the index list;
    // the back face is the same read backwards on the back ring.
    thread_local Triangulator triangulator;
    triangulator.SetPoints(prism.FrontVertices);
    std::vector<int32_t> triangles;
    // A simple outline of n points gives n - 2 triangles per face, and the wall takes six indices
    // a side: 36 for four points. The test on n keeps the unsigned subtraction from wrapping for
    // one or two points.
    triangles.reserve(2 * 3 * (n > 2 ? n - 2 : 0) + 6 * n);
    triangulator.Triangulate(triangles);
    const size_t m = triangles.size();
    triangles.resize(2 * m);
    // Reversing the order turns the winding, so the back faces the other way: front indices a, b,
    // c become c+n, b+n, a+n. Reads stay in the first half and writes in the second.
    for (size_t k = 0; k < m; ++k) triangles[2 * m - 1 - k] = triangles[k] + ni;
    const int32_t front = 2 * ni, back = 3 * ni;
    for (int32_t i = 0; i + 1 < ni; ++i)
        triangles.insert(triangles.end(), {front + i + 1, front + i, back + i + 1, back + i + 1, front + i, back + i});
    // The side from the last point back to the first, which the loop leaves out. It follows the
    // loop's pattern with i = n - 1 and point 0 as the next; for four points it is 8, 11, 12, 12,
    // 11, 15.
    triangles.insert(triangles.end(), {front, back - 1, back, back, back - 1, 4 * ni - 1});

    auto mesh = std::make_shared<Mesh>();
    // Check does not look at Size; a size that is not finite shows up in the vertices and is
    // refused here.
    if (!mesh->SetVertices(std::move(vertices))) {
        Refuse(error, "the prism's vertices are not finite");
        return nullptr;
    }
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // Comes after the vertices and triangles are set, because the normals are worked out from
    // them.
    mesh->RecalculateNormals();
    // Centred on the origin: the half-pixel shift does not move the element's box.
    mesh->SetBounds(Bounds(Vec3(0), mesh->GetBounds().Size()));
    return mesh;
}

bool MeshConstructor::CreateObjectMesh(GameObject& target, std::shared_ptr<Material> material, Prism prism,
                                       std::string* error) {
    // The prism is a by-value copy, so the caller's own flag stays as it was.
    prism.UseBackImage = true;
    auto mesh = CreateMesh(prism, error);
    if (!mesh) return false;
    // Components already on the target are reused, so a second call replaces the mesh and material
    // instead of adding another pair.
    auto renderer = target.GetComponent<MeshRenderer>();
    if (!renderer) renderer = target.AddComponent<MeshRenderer>();
    auto filter = target.GetComponent<MeshFilter>();
    if (!filter) filter = target.AddComponent<MeshFilter>();
    filter->SetSharedMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
    return true;
}

}  // namespace cv
