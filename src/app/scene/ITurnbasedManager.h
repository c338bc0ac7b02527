#pragma once
// The table scene's turn-based manager, as the application layer reaches it; the table scene
// implements it (the application layer names no scene type).
namespace cv {

class ITurnbasedManager {
public:
    virtual ~ITurnbasedManager() = default;
    // The model announced that the turn-based step changed.
    virtual void HandleSwitchStepNotification() = 0;
};

}  // namespace cv
