#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace cv {

class Element;
class IWebClient;
class PartyStateSave;

// Turns one element to a face: raises "Model.Element.Flipped", sends ElementFlipped (5) to
// everybody and, at an online table, saves the face. A deck carries its members with it, in
// every mode, so this client shows what every receiver shows. A failed save turns the element
// (and a deck's members) back and tells the room again.
class FlipElementAction {
public:
    // A null element fails with an argument error naming "element".
    FlipElementAction(std::shared_ptr<Element> element, uint8_t bottomFace);
    void Execute();

    // The flip commands and messages share these. The member elements of a deck (its child
    // ids found in the model, in the deck's order); none for any other element.
    static std::vector<std::shared_ptr<Element>> DeckMembers(const Element& element);
    // Sets the bottom face of the element and of its deck members; true when the element's
    // own face changed.
    static bool TurnTo(Element& element, uint8_t bottomFace);
    // One BottomFace entry for the element and one for each deck member, in the deck's order.
    static void AddFaceStates(PartyStateSave& save, const Element& element);

private:
    void FlipElement_OnComplete();
    void FlipElement_OnError(IWebClient& sender);

    std::shared_ptr<Element> _element;
    uint8_t _newBottomFace;
    uint8_t _prevBottomFace = 0;
};

}  // namespace cv
