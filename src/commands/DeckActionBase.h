#pragma once
#include <memory>
#include <vector>

namespace cv {

class Deck;
class Element;
class Model;

// The base of the deck commands: the deck, its model and the deck's members as the model
// held them when the command was made (in the model's order).
class DeckActionBase {
public:
    // Fails with ArgumentNullException naming "deck" for null.
    explicit DeckActionBase(std::shared_ptr<Deck> deck);
    virtual ~DeckActionBase() = default;

protected:
    std::shared_ptr<Deck> _deck;
    cv::Model* _model = nullptr;
    std::vector<std::shared_ptr<Element>> _members;
};

}  // namespace cv
