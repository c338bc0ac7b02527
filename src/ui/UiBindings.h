#pragma once
// The interface's part of the composition root: the window manager, the built-in window
// templates and the view-to-mediator pairs of the windows built so far. The entry of the
// application calls Provide once, before its context starts.
namespace cv {

class UiBindings {
public:
    static void Provide();
};

}  // namespace cv
