#pragma once
// Ear-clipping triangulation of a simple polygon given in either winding order. The triangles
// come as index triples into the outline, all wound the same way whichever way the outline
// runs: against the direction of positive signed area. A point in the middle of an
// edge is never the tip of an ear, so no triangle is degenerate. A self-intersecting outline
// can run out of tries: the result then holds the triangles found so far, in the order found
// (not reversed), and the rest of the face stays open. The working lists are kept between
// calls, so a triangulator used again allocates nothing once it has seen its largest outline.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv {

class Triangulator {
public:
    Triangulator() = default;
    explicit Triangulator(std::span<const Vec2> points) { SetPoints(points); }

    // Copies the outline.
    void SetPoints(std::span<const Vec2> points);

    std::vector<int32_t> Triangulate();
    // Appends the triangles to `out`; fewer than three points append nothing.
    void Triangulate(std::vector<int32_t>& out);

private:
    float Area() const;
    bool Snip(int32_t u, int32_t v, int32_t w, int32_t nv) const;
    static bool InsideTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& p);

    std::vector<Vec2> _points;
    // The corners still to clip, by index into the outline.
    std::vector<int32_t> _corners;
};

}  // namespace cv
