#pragma once
// The outer ring of a complex radial segment: it lays the sub-items out beside the segment,
// shows and hides them with the segment's selection, follows the pointer's angle to mark one
// of them active, and reports that one's position when the menu is confirmed.
#include <cstdint>

#include "engine/scene/EngineMath.h"

namespace cv {

class RadialMenuElementBase;

class IRadialMenuElementStrategy {
public:
    virtual ~IRadialMenuElementStrategy() = default;
    // `angle` is the owning segment's centre angle.
    virtual void Initialize(float angle, float offset) = 0;
    virtual void Process(float angle) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The active sub-item's position; -1 for none.
    virtual int32_t GetSelectedIndex() = 0;
    virtual RadialMenuElementBase* GetSelected() = 0;
    // (start angle, span) of the ring, in the frame of the items' rotations.
    virtual Vec2 GetAngleRange() = 0;
};

}  // namespace cv
