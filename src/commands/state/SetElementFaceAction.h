#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Element;
class IWebClient;

// Sets the face of one element: raises "Model.Element.FaceChanged", asks the room's master to
// pass the face on (ElementFaceChanged, 9) and, at an online table, saves it. A failed save
// puts the face back, queues "Model.Element.Flipped" and requests the restored face.
class SetElementFaceAction {
public:
    // A null element fails with an argument error naming "element".
    SetElementFaceAction(std::shared_ptr<Element> element, uint8_t bottomFace);
    void Execute();

private:
    void SetElementFaceAction_OnComplete();
    void SetElementFaceAction_OnError(IWebClient& sender);

    std::shared_ptr<Element> _element;
    uint8_t _newBottomFace;
    uint8_t _prevBottomFace = 0;
};

}  // namespace cv
