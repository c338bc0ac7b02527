#pragma once
// Ear-clipping triangulation of a simple polygon given in either winding order. The triangles
// come as index triples into the outline, all wound the same way whichever way the outline
// runs: against the direction of positive signed area. A point in the middle of an
// edge is never the tip of an ear, so no triangle is degenerate. A self-intersecting outline
// can run out of tries: the result then holds the triangles found so far, in the order found
// (not reversed), and the rest of the face stays open. The working lists are kept between
// calls, so a triangulator used again allocates nothing once it has seen its largest outline.
// The walk around the outline may test a corner again and again while no ear is near it (a
// spiral or a zigzag strip has ears only at its ends): a corner that failed keeps the corner
// that lay in its triangle, and while that one is still there and the corner's neighbours are
// the same the test fails again without a look at the others. So the work is at most
// quadratic in the outline (PointTests), and the triangles are those of the plain walk.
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

    // The point-in-triangle tests of the last triangulation: its work.
    uint64_t PointTests() const { return _pointTests; }

private:
    float Area() const;
    bool Snip(int32_t u, int32_t v, int32_t w, int32_t nv);
    static bool InsideTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& p);

    std::vector<Vec2> _points;
    // The corners still to clip, by index into the outline.
    std::vector<int32_t> _corners;
    // By index into the outline: whether the corner is still to clip, and for a corner whose
    // last test failed on a corner inside its triangle, that corner and the neighbours of the test.
    std::vector<uint8_t> _remaining;
    struct Failure {
        int32_t Inside = -1, Before = -1, After = -1;
    };
    std::vector<Failure> _failures;
    uint64_t _pointTests = 0;
};

}  // namespace cv
