#pragma once
// The scene controller's element detail, as the menu service opens it.
namespace cv {

class InputReciever;

class IElementDetail {
public:
    virtual ~IElementDetail() = default;
    // Shows the detail of the selection, or of the element of the receiver.
    virtual void ShowDetailForSelected(InputReciever* receiver) = 0;
};

}  // namespace cv
