#pragma once
// The questions the scene, the menus and the panels ask of the model over and over. All
// answer from their arguments alone, except FlattenSelection, which takes the cards out of
// the selected decks. Without a current player (a late event after leaving a table) the
// queries of the current player's elements answer empty or false.
#include <memory>
#include <vector>

#include "service/records/Vector3.h"

namespace cv {

class Element;
class Model;
class Player;

class DomainModelExtensions {
public:
    using ElementList = std::vector<std::shared_ptr<Element>>;

    // Missing, or without a seat.
    static bool IsPlayerSpectator(const Player* player);
    static bool IsPlayerSpectator(const Model* model);
    // A missing or unnamed player; "Player " followed by a whole number; or "Demo".
    static bool IsPlayerDemo(const Player* player);
    static bool IsPlayerDemo(const Model* model);
    static bool IsPartyAlive(const Model* model);
    // Online and seated, in list order.
    static std::vector<std::shared_ptr<Player>> GetActivePlayers(const Model* model);
    static ElementList GetSelected(const Model* model);
    static ElementList GetControlled(const Model* model);
    // One entry per id, in order; null where no element has the id.
    static ElementList GetElementsById(const Model* model, const std::vector<int32_t>& ids);
    static bool IsElementAvailable(const Model* model, const Element& element);
    static bool IsElementMine(const Model* model, const Element& element);
    static ElementList GetSupportedElements(const Model* model);
    // Each component differs by strictly less than delta.
    static bool IsMatch(const Vector3& a, const Vector3& b, float delta);
    // The elements a drop into a bag moves: decks give up their cards (popped from the top).
    static ElementList FlattenSelection(Model* model, const ElementList& elements);
    // The same without changing anything; locked elements are left out, decks only read.
    static ElementList GetSelectionContent(const Model* model, const ElementList& elements);
};

}  // namespace cv
