#pragma once
// The segment of one item on the radial menu's inner ring. It turns into place over a quarter
// second when the menu opens; only when the turn ends does it show its icon (a graphical
// item) or its label (a text item), moved to the middle of its arc and standing upright. A
// segment destroyed before its turn ended skips that step.
#include <memory>

#include "engine/runtime/Tween.h"
#include "ui/menus/radial/RadialMenuElementBase.h"

namespace cv {

class InnerCircleElement : public RadialMenuElementBase {
public:
    static constexpr float TurnDuration = 0.25f;

    void SetTransform(const Vec3& localPosition, const Vec3& localRotation) override;
    // The rotation about z the segment turns to (degrees, 0 to 360).
    float TargetRotation() const { return _targetRotation; }
    bool IsAlive() const { return _alive; }

protected:
    void OnDestroy() override;

private:
    void OnTurnEnded();

    bool _alive = true;
    float _targetRotation = 0;
    std::shared_ptr<Tween> _turn;
};

}  // namespace cv
