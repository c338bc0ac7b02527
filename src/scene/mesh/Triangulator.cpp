/*
 * Clips ears off a list of outline indices until two corners remain. Triangulate puts the corners
 * in positive order, then walks around them and asks Snip whether each one is an ear, which in
 * turn uses InsideTriangle for the corners still in the list. All of these work on the shared
 * lists that Triangulate resets at its start, so one object cannot run two triangulations at once.
 */
#include "scene/mesh/Triangulator.h"

#include <algorithm>
#include <limits>

namespace cv {

void Triangulator::SetPoints(std::span<const Vec2> points) { _points.assign(points.begin(), points.end()); }

std::vector<int32_t> Triangulator::Triangulate() {
    std::vector<int32_t> out;
    Triangulate(out);
    return out;
}

void Triangulator::Triangulate(std::vector<int32_t>& out) {
    const auto n = static_cast<int32_t>(_points.size());
    if (n < 3) return;
    // Triangles already in the caller's list stay as they are; only what is added from here on is
    // reversed at the end.
    const size_t start = out.size();
    // The corners always run with a positive signed area.
    _corners.resize(static_cast<size_t>(n));
    const bool positive = Area() > 0;
    for (int32_t i = 0; i < n; ++i) _corners[static_cast<size_t>(i)] = positive ? i : n - 1 - i;
    _remaining.assign(static_cast<size_t>(n), 1);
    _failures.assign(static_cast<size_t>(n), Failure{});
    _pointTests = 0;

    int32_t nv = n;
    // Two full rounds of tries are allowed for the current corner count, and every clipped ear
    // renews them.
    int32_t guard = 2 * nv;
    for (int32_t v = nv - 1; nv > 2;) {
        // No ear in two rounds: the outline is not simple.
        if (guard-- <= 0) return;
        // The last tip becomes the first corner of the next try. For a counter-clockwise unit
        // square 0 to 3, the walk clips (3, 0, 1) and then (1, 2, 3).
        int32_t u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int32_t w = v + 1;
        if (w >= nv) w = 0;
        if (!Snip(u, v, w, nv)) continue;
        out.push_back(_corners[static_cast<size_t>(u)]);
        out.push_back(_corners[static_cast<size_t>(v)]);
        out.push_back(_corners[static_cast<size_t>(w)]);
        _remaining[static_cast<size_t>(_corners[static_cast<size_t>(v)])] = 0;
        // Erasing shifts the later corners down, so v now names the corner after the clipped one.
        // The failure records therefore use outline indices, which do not shift.
        _corners.erase(_corners.begin() + v);
        --nv;
        guard = 2 * nv;
    }
    // Reversing the whole run flips the winding of each triple as well as their order: 3 0 1 1 2 3
    // becomes 3 2 1 1 0 3.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

float Triangulator::Area() const {
    const size_t n = _points.size();
    float area = 0;
    // The shoelace sum: p trails q by one and starts at the last point, which closes the outline.
    for (size_t p = n - 1, q = 0; q < n; p = q++) area += _points[p].x * _points[q].y - _points[q].x * _points[p].y;
    return area * 0.5f;
}

bool Triangulator::Snip(int32_t u, int32_t v, int32_t w, int32_t nv) {
    const int32_t before = _corners[static_cast<size_t>(u)];
    const int32_t tip = _corners[static_cast<size_t>(v)];
    const int32_t after = _corners[static_cast<size_t>(w)];
    const Vec2& a = _points[static_cast<size_t>(before)];
    const Vec2& b = _points[static_cast<size_t>(tip)];
    const Vec2& c = _points[static_cast<size_t>(after)];
    // Convex and not degenerate.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < std::numeric_limits<float>::denorm_min()) return false;
    // The same triangle with the same corner still inside it fails as it did.
    Failure& failure = _failures[static_cast<size_t>(tip)];
    // The points do not move during a run, so the blocking corner still lies in the same triangle
    // until it is clipped itself.
    if (failure.Inside >= 0 && _remaining[static_cast<size_t>(failure.Inside)] && failure.Before == before &&
        failure.After == after)
        return false;
    for (int32_t p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        ++_pointTests;
        const int32_t corner = _corners[static_cast<size_t>(p)];
        if (InsideTriangle(a, b, c, _points[static_cast<size_t>(corner)])) {
            failure = {corner, before, after};
            return false;
        }
    }
    return true;
}

bool Triangulator::InsideTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& p) {
    // Inside or on an edge: on the inner side of all three edges.
    const Vec2 ab = c - b, bc = a - c, ca = b - a;
    // The edges run from b to c, c to a and a to b, each paired with the vector from its own start
    // to p. The signs only work for a triangle of positive area, which Snip has checked before. A
    // point equal to a corner counts as inside.
    const Vec2 bp = p - b, cp = p - c, ap = p - a;
    return ab.x * bp.y - ab.y * bp.x >= 0 && ca.x * ap.y - ca.y * ap.x >= 0 && bc.x * cp.y - bc.y * cp.x >= 0;
}

}  // namespace cv
