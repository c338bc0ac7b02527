#pragma once
// The local player's own pointer picture. Only what the screen service needs is here; the
// cursor's texts and icons join it with the scene elements that show them.
namespace cv {

class ILocalCursor {
public:
    virtual ~ILocalCursor() = default;
    // When the custom cursor is shown: clears its two info texts and rebuilds it.
    virtual void Refresh() = 0;
};

}  // namespace cv
