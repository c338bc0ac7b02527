#include "commands/DeckActionBase.h"

#include <algorithm>

#include "model/Deck.h"
#include "model/Errors.h"
#include "model/Model.h"

namespace cv {

DeckActionBase::DeckActionBase(std::shared_ptr<Deck> deck) : _deck(std::move(deck)) {
    if (!_deck) throw ArgumentNullException("deck");
    _model = _deck->Model();
    if (!_model) return;
    const auto& ids = _deck->Elements();
    for (const auto& element : _model->Elements())
        if (element && std::find(ids.begin(), ids.end(), element->Id()) != ids.end()) _members.push_back(element);
}

}  // namespace cv
