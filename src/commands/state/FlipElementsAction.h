#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class Element;
class IWebClient;
class Player;

// Flips elements to one face, or each to its next face: queues "Model.Element.Flipped" for
// each element whose face changed, saves those (and a deck's members, which turn with it) at
// an online table, and sends ElementsFlipped (51) to everybody for all the elements. A failed
// save turns back, on this client only, each element that still shows the face it was given.
class FlipElementsAction {
public:
    // Each element to its own next face.
    explicit FlipElementsAction(std::vector<std::shared_ptr<Element>> elements);
    // No common face means each element to its own next face. Null entries are left out.
    FlipElementsAction(std::vector<std::shared_ptr<Element>> elements, std::optional<uint8_t> newBottomFace);
    void Execute();

private:
    void FlipElement_OnError(IWebClient& sender);

    std::vector<std::shared_ptr<Element>> _elements;
    std::optional<uint8_t> _newBottomFace;
    std::vector<uint8_t> _prevBottomFaces;
    std::vector<uint8_t> _newBottomFaces;
    // The current player at Execute: the initiator of this command's events and its revert's.
    std::shared_ptr<Player> _player;
};

}  // namespace cv
