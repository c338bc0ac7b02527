#pragma once
#include <memory>

#include "app/GUIElements.h"
#include "app/ShowMethod.h"

namespace cv {

class GameObject;

// The record of one open window, made once when it is shown and never changed. The window
// is held weakly: code other than its mediator may destroy it, and then the record reads
// as gone.
struct ActiveWindow {
    std::weak_ptr<GameObject> Window;
    ShowMethod Mode = ShowMethod::ModalVisualization;
    GUIElements GUI = GUIElements::Alert;
    RenderCamera RenderMode = RenderCamera::Relative;
};

}  // namespace cv
