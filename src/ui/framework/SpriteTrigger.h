#pragma once
// A two-state sprite: the selection of its object sets the state (selected is on), and the
// sprite on its own object shows it.
#include <memory>

#include "engine/input/IPointerHandler.h"
#include "engine/overlay/Sprite.h"
#include "ui/framework/UITrigger.h"

namespace cv {

class SpriteTrigger final : public UITrigger, public IPointerHandler {
public:
    SpriteTrigger() = default;

    // The sprite on the trigger's own object, found when the trigger is made live.
    std::weak_ptr<cv::Sprite> Sprite;

    void ChangeSprite(bool isOn) override;
    void OnSelect(bool isSelected) override { SetState(isSelected); }

protected:
    void Awake() override;
};

}  // namespace cv
