#pragma once
// A recording window manager whose windows of one kind carry a component of the test's
// choice, made as the window opens (the last one made is kept).
#include <memory>

#include "support/RecordingWindows.h"

namespace cv::test {

template <class C, GUIElements Kind>
class WindowsWith : public RecordingWindows {
public:
    std::shared_ptr<GameObject> Show(GUIElements gui, ShowMethod method, RenderCamera camera, bool depth) override {
        auto window = RecordingWindows::Show(gui, method, camera, depth);
        if (gui == Kind) View = window->AddComponent<C>();
        return window;
    }
    std::shared_ptr<C> View;
};

}  // namespace cv::test
