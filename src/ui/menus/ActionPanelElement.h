#pragma once
// One button of the phone's action panel: the icon (an index into the panel view's icon
// table), a short label, the action, and whether it is an information tile (shown, never
// pressed) or a toggle. A press runs the action; a plain button then asks the panel above it
// to build its buttons again (the "HandleButtonClick" message), a toggle only flips its own
// state and colour.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "platform/compose/Signal.h"

namespace cv {

class ActionPanelElement final : public std::enable_shared_from_this<ActionPanelElement> {
public:
    ActionPanelElement(std::string name, int32_t icon, std::function<void()> callback, std::string value = {},
                       bool info = false, bool toggle = false)
        : Name(std::move(name)),
          Icon(icon),
          Callback(std::move(callback)),
          Value(std::move(value)),
          Info(info),
          IsToggle(toggle) {}
    ~ActionPanelElement() { Dispose(); }
    ActionPanelElement(const ActionPanelElement&) = delete;
    ActionPanelElement& operator=(const ActionPanelElement&) = delete;

    static constexpr Vec4 ToggleOnColor{0, 117 / 255.0f, 218 / 255.0f, 1};

    std::string Name;
    int32_t Icon;
    std::function<void()> Callback;
    std::weak_ptr<cv::Button> Button;
    std::string Value;
    bool Info;
    bool ToggleValue = false;
    bool IsToggle;

    // Binds the entry to its button; an information tile's button is disabled.
    void AttachButton(const std::shared_ptr<cv::Button>& button);
    // Lets go of the button's click.
    void Dispose();
    void HandleButton_OnClick();
    void ChangeToggleValue();

private:
    ListenerId _click = 0;
};

}  // namespace cv
