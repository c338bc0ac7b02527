#pragma once
// The snapping data of one element with magnetic points (a board, a tile, the table surface):
// the rectangle that holds all its points, fixed when the grid is made, and the answer to
// where a point of the table comes to rest. The points themselves are read from the element
// on every query, so a changed description is seen at once (except in the rectangle).
//
// The grid keeps a checked reference to its scene object: a grid whose object was destroyed
// (a deck validated under a new id gets a new object) is inactive and answers nothing.
// Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "scene/IMagneticManager.h"

namespace cv {

class ISceneElementInfo;

class MagneticGrid {
public:
    // `element` must be a component (a scene element or the surface's adapter).
    explicit MagneticGrid(ISceneElementInfo& element);

    // The element while its object lives; null after.
    ISceneElementInfo* Element() const;
    int64_t Id() const { return _id; }
    // The object is active and shows its front (a turned-over board does not snap).
    bool IsActive() const;

    // Where the world point (y ignored) comes to rest; none outside every point's area.
    std::optional<MagneticPointData> GetPoint(const Vec3& point) const;
    bool IsPointInside(const Vec2& localPoint) const;
    Vec3 ToLocalSpace(const Vec3& point) const;
    Vec3 ToWorldSpace(const Vec3& point) const;

private:
    ISceneElementInfo* _element;
    Handle<Component> _object;
    int64_t _id;
    float _minX = std::numeric_limits<float>::infinity();
    float _minY = std::numeric_limits<float>::infinity();
    float _maxX = -std::numeric_limits<float>::infinity();
    float _maxY = -std::numeric_limits<float>::infinity();
};

}  // namespace cv
