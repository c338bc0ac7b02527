#pragma once
// Keeps a clip panel's clip region equal to a widget's size, horizontally centred on the
// panel's origin and extending upwards from it; checked every frame.
#include <memory>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class ClipPanel;
class Widget;

class PanelToWidgetAdapter final : public Behaviour {
public:
    std::weak_ptr<ClipPanel> TargetPanel;
    std::weak_ptr<Widget> TargetWidget;

    bool Changed() const { return _changed; }

protected:
    void Update() override;

private:
    // Centre x, centre y, width, height.
    Vec4 _region{0, 0, 0, 0};
    bool _changed = false;
};

}  // namespace cv
