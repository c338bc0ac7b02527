#pragma once
// Opens overlay windows by id, tells which are open and brings one to the front. It has no
// close operation: a window is closed by its own mediator, whose GuiCloseSignal makes the
// manager drop it. Main thread only.
#include <memory>
#include <vector>

#include "app/GUIElements.h"
#include "app/ShowMethod.h"
#include "engine/scene/GameObject.h"

namespace cv {

class IWindowsManager {
public:
    virtual ~IWindowsManager() = default;

    // The new window's object, or none when it could not be made.
    virtual std::shared_ptr<GameObject> Show(GUIElements gui, ShowMethod method = ShowMethod::ModalVisualization,
                                             RenderCamera renderMode = RenderCamera::Relative,
                                             bool needToUpdateDepth = true) = 0;
    // The component T on the new window's root (as a rule its view), or none.
    template <class T>
    std::shared_ptr<T> Show(GUIElements gui, ShowMethod method = ShowMethod::ModalVisualization,
                            RenderCamera renderMode = RenderCamera::Relative, bool needToUpdateDepth = true) {
        auto window = Show(gui, method, renderMode, needToUpdateDepth);
        return window ? window->GetComponent<T>() : nullptr;
    }
    virtual bool IsOpened(GUIElements element) const = 0;
    // The open windows of the id in the order they were shown; empty when there is none.
    virtual std::vector<std::shared_ptr<GameObject>> GetOpened(GUIElements element) const = 0;
    virtual void SetOnTop(GUIElements element) = 0;
};

}  // namespace cv
