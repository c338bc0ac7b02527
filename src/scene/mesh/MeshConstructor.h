#pragma once
// The prism of a flat element: the outline of its front face extruded to its thickness, as one
// mesh of four vertex rings of the outline's n points: the front face (+thickness/2), the back
// face (-thickness/2), and the front and back edges of the side wall. Ring r holds vertices
// r*n to r*n+n-1, point i of the outline at r*n+i. The outline is in pixels of the front
// sprite (x to the right, y downward); it is mirrored in x and sampled at pixel centres, and
// the prism is centred on the origin up to that half pixel: x spans the width (size x), y the
// depth (size z), z the thickness (size y). The faces take their UVs from the front and back
// lists; the side wall shows a strip of the side texture that pictures `SideMaxSegments`
// stacked element edges, of which it shows `SideSegments`. The triangles: the outline's
// triangulation for the front, the same turned for the back, two a side edge.
//
// Outlines and UVs are downloaded content: an outline without a point or with more than
// MaxOutlinePoints, UV lists shorter than it, fewer than three side UVs, a front sprite without
// pixels or a number that is not finite make no mesh, and the error says why. Pure computation apart from the mesh it
// makes; the triangulation's working lists are reused, so building allocates only the mesh's own data.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;
class Material;
class Mesh;

class MeshConstructor {
public:
    // The most points an outline may have: far more than any element's shape needs, and few
    // enough that the triangulation (up to cubic in the points) stays quick.
    static constexpr size_t MaxOutlinePoints = 1024;

    struct Prism {
        int32_t FrontTexturePixelWidth = 0;
        int32_t FrontTexturePixelHeight = 0;
        std::span<const Vec2> FrontVertices;
        std::span<const Vec2> FrontUVs;
        std::span<const Vec2> BackUVs;
        // Entries 0, 1 and 2: the strip's two columns at its bottom (0, 1) and its top (2).
        std::span<const Vec2> SideUVs;
        // Width, thickness, depth.
        Vec3 Size{0, 0, 0};
        // The back UVs mirrored (u becomes 1 - u), so the back reads its sprite the right way round.
        bool UseBackImage = false;
        float SideWhitePercent = 0;
        int32_t SideMaxSegments = 1;
        int32_t SideSegments = 1;
        // A hidden face reads the side strip's bottom corner instead of its image.
        bool HideFront = false;
        bool HideBack = false;
    };

    // The prism's mesh; null, with `error` set, when the content cannot make one.
    static std::shared_ptr<Mesh> CreateMesh(const Prism& prism, std::string* error = nullptr);
    // Gives the target a mesh filter and a mesh renderer when it lacks them, the prism's mesh
    // (with the back image mirrored) and the material. False, with `error` set and the target
    // unchanged, when the content makes no mesh.
    static bool CreateObjectMesh(GameObject& target, std::shared_ptr<Material> material, Prism prism,
                                 std::string* error = nullptr);

    // The share of the side strip that `SideSegments` of `SideMaxSegments` edges cover: the
    // white bands of those edges and the coloured bands between them.
    static float SideFraction(float sideWhitePercent, int32_t sideMaxSegments, int32_t sideSegments);
};

}  // namespace cv
