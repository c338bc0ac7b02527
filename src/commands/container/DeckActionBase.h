#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "commands/frame/PartyStateSave.h"

namespace cv {

class Deck;
class Element;
class Model;

// The base of the deck commands: the deck, its model and the deck's members as the model
// held them when the command was made (in the model's order). A deck command saves the
// deck's member list first and then the properties of the members it changed, all in one
// request, at online tables only; a failed save is not observed and nothing is restored.
class DeckActionBase {
public:
    // Fails with ArgumentNullException naming "deck" for null.
    explicit DeckActionBase(std::shared_ptr<Deck> deck);
    virtual ~DeckActionBase() = default;

    // Hands elements that lie in a seat's hand back to the table before a deck takes them:
    // the seat is the one whose position is the first element's seat; nothing happens when the
    // first element lies on the table, or when no seat has that position. The seat refuses
    // the transfer when any of the elements is not in its hand.
    void ProcessSeatElements(const std::vector<std::shared_ptr<Element>>& elements);

protected:
    // A save that starts with the deck's member list as it stands now; the command appends
    // the records of the members it changed. Collects nothing outside online tables.
    PartyStateSave BeginSave(std::string_view command) const;
    // Sends the save in one request and logs it.
    void Save(const PartyStateSave& save) const;

    std::shared_ptr<Deck> _deck;
    cv::Model* _model = nullptr;
    std::vector<std::shared_ptr<Element>> _members;
};

}  // namespace cv
