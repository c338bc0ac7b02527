#pragma once
// The steps of a turn-based game, to switch the current one, opened from the steps panel: the
// first three steps, the current one highlighted, each with its step's icon; a click switches
// to its step, Shift held passing the modifier. No steps, no window.
#include <functional>
#include <memory>

#include "engine/scene/EngineMath.h"
#include "ui/menus/PopupMenuBase.h"

namespace cv {

class MenuService;

class MobileStepsMenu final : public PopupMenuBase {
public:
    static constexpr int32_t MaxSteps = 3;

    bool Build(const std::shared_ptr<MenuService>& service, const Vec2& position);
    // Switches to a step, the modifier flag telling whether Shift was held.
    using StepSwitch = std::function<void(int32_t stepIdx, bool mod)>;

    // Adds the step items to a steps menu; false when none was added. An item switches
    // through `switchStep` when given, else through the turn control.
    static bool AddSteps(PopupMenuBase& menu, const std::shared_ptr<MenuService>& service, StepSwitch switchStep = {});
};

}  // namespace cv
