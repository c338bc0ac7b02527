#pragma once
// Colours a widget by a toggle: black while the toggle is on, grey (204, 204, 204) while it
// is off, from its start until it is destroyed. Without a target it colours nothing.
#include <memory>

#include "engine/overlay/Toggle.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class ToggleColor final : public Behaviour {
public:
    ToggleColor() = default;

    // Set in the template.
    void SetTarget(std::weak_ptr<Widget> target) { _target = std::move(target); }
    void SetToggle(std::weak_ptr<Toggle> toggle) { _toggle = std::move(toggle); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Recolor();

    std::weak_ptr<Widget> _target;
    std::weak_ptr<Toggle> _toggle;
    ListenerId _change = 0;
};

}  // namespace cv
