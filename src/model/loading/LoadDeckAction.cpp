/*
 * Turns a checked list of card ids into a deck element on the table. Execute settles the deck's id
 * first, as given, counted or requested from the web service, and LoadDeck then adds the element
 * and moves the cards into it. On the web path the work resumes in the reply handler, which also
 * sends the new deck's party state in game modes. The id has to be settled before LoadDeck runs,
 * because the deck and then each card's state take it. The deck field stays null when a step gives
 * up, and later steps test it.
 */
#include "model/loading/LoadDeckAction.h"

#include <algorithm>
#include <unordered_set>

#include "commands/element/AddElementNotification.h"
#include "model/Config.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "service/web/ApiExtension.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"
#include "service/records/Vector3Extension.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(Model::LoadDeckAction::ApiResponse, Id)

namespace {

// Every value passes through the configured JSON converter, so ids, vectors and lists can share
// the one Value field of an entry.
template <class T>
ElementPartyState Entry(int32_t id, ElementProperty property, const T& value) {
    ElementPartyState state;
    state.GameSetupElementId = id;
    state.Property = property;
    state.Value = Config::Instance().JsonConverter()->From(value);
    return state;
}

bool SavesPartyState(ModelMode mode) { return mode == ModelMode::Game || mode == ModelMode::DemoGame; }

}  // namespace

Model::LoadDeckAction::LoadDeckAction(Model* model, const std::vector<int32_t>& elements, int32_t modelId,
                                      std::optional<Vector3> position, std::optional<Vector3> rotation,
                                      std::optional<Vector3> scale, uint8_t bottomFace, bool sendNotification,
                                      std::shared_ptr<Player> initiatedBy)
    : _position(std::move(position)),
      _rotation(std::move(rotation)),
      _scale(std::move(scale)),
      _model(model),
      _sendNotification(sendNotification),
      _bottomFace(bottomFace),
      _modelId(modelId),
      _initiatedBy(std::move(initiatedBy)) {
    // Set in the body, after the other members; when the check throws, construction fails and no
    // action exists.
    _elements = CheckedCards(model, elements);
}

std::vector<int32_t> Model::LoadDeckAction::CheckedCards(const Model* model, const std::vector<int32_t>& elements) {
    // Tested before the model, so an empty list with a null model is reported as "elements".
    if (elements.empty()) throw ArgumentException("Empty elements not allowed for deck.", "elements");
    if (!model) throw ArgumentNullException("model");
    // A deck holds cards of this table: a list naming more than the table has (and the few
    // cards that may have left it while the list was on its way) is refused before any work
    // is done on it, as a peer's list may be of any length.
    if (elements.size() > model->ElementCount() + StaleIds)
        throw ArgumentException(Format("A deck of {0} cards on a table of {1} elements is refused.",
                                       static_cast<int64_t>(elements.size()), static_cast<int64_t>(model->ElementCount())),
                                "elements");
    // Repeats are dropped only after the size check, so they count towards the limit: with 52
    // elements on the table, 68 ids pass and 69 are refused, even if many are equal.
    return Distinct(elements);
}

std::vector<int32_t> Model::LoadDeckAction::Distinct(const std::vector<int32_t>& ids) {
    std::vector<int32_t> result;
    result.reserve(ids.size());
    std::unordered_set<int32_t> seen;
    seen.reserve(ids.size());
    // insert reports true only for an id not seen before, so the order of first appearance is
    // kept: 5, 3, 5, 7 becomes 5, 3, 7.
    for (int32_t id : ids)
        if (seen.insert(id).second) result.push_back(id);
    return result;
}

std::vector<int32_t> Model::LoadDeckAction::TakeCards(Model* model, const cv::Deck& deck,
                                                      const std::vector<int32_t>& elements,
                                                      const std::function<void(ElementStateInfo&)>& update) {
    std::vector<int32_t> children;
    for (int32_t id : elements) {
        auto card = ModelExtensions::ElementById(model, id);
        if (!card) {
            Log::Warn("Deck '{0}': element '{1}' not found, left out of the deck.", deck.Id(), id);
            continue;
        }
        // Temporary cards and cards without a state are skipped without a warning.
        if (card->IsTemporarly() || !card->State()) continue;
        auto state = card->State();
        // The deck must already carry its final id here, as each card's state stores it.
        state->SetDeckId(deck.Id());
        update(*state);
        children.push_back(card->Id());
    }
    return children;
}

int32_t Model::LoadDeckAction::NextCountedId(const Model& model) {
    // Starting from 0 makes negative ids count for nothing: ids -4, 3 and 9 give 10, and a table
    // with only negative ids, or none, gives 1.
    int32_t largest = 0;
    for (const auto& element : model._elements)
        if (element) largest = std::max(largest, element->Id());
    return largest + 1;
}

void Model::LoadDeckAction::Execute() {
    if (_elements.empty()) return;
    // Zero and above are used as the deck's id directly; only a negative id takes the detour
    // through CreateDeckId.
    if (_modelId < 0) {
        CreateDeckId();
        return;
    }
    _modelPersistentId = _modelId;
    LoadDeck();
}

Model::LoadDeckAction::DeckIdSource Model::LoadDeckAction::NewDeckIdSource(const Model& model, int32_t modelId) {
    DeckIdSource source;
    // An empty source makes CreateDeckId return without making a deck.
    if (!model.ContentId()) return source;
    switch (model.Mode()) {
        case ModelMode::Setup:
            if (!model.Setup()) {
                Log::Warn("Can't request a deck id without a loaded setup. Deck: '{0}'", modelId);
                break;
            }
            source.Client = ApiExtension::CreateSetupElement(model.Setup()->PublicId);
            break;
        case ModelMode::Game:
        case ModelMode::DemoGame:
            source.Client = ApiExtension::CreateGamePartyElement(*model.ContentId());
            break;
        case ModelMode::Demo:
            source.CountedId = NextCountedId(model);
            break;
        default:
            break;
    }
    return source;
}

void Model::LoadDeckAction::CreateDeckId() {
    auto source = NewDeckIdSource(*_model, _modelId);
    // A counted id needs no reply, so LoadDeck runs within this call and SaveDeck is not reached.
    if (source.CountedId) {
        _modelPersistentId = source.CountedId;
        LoadDeck();
        return;
    }
    auto client = source.Client;
    if (!client) return;
    auto self = shared_from_this();  // the handlers hold the action until the reply
    client->AddOnComplete([self](IWebClient& sender) { self->OnDeckIdComplete(sender); });
    client->AddOnError([self](IWebClient& sender) { self->OnDeckIdError(sender); });
    // Started last, so that both handlers are attached before a reply can arrive.
    client->Execute();
}

void Model::LoadDeckAction::OnDeckIdComplete(IWebClient& client) {
    auto reply = client.Result<ApiResponse>();
    if (reply) {
        // Has to be set before LoadDeck, which gives the new element this id in place of the
        // negative one.
        _modelPersistentId = reply->Id;
        Log::Debug("Created new deck. Id: '{0}'", reply->Id);
        LoadDeck();
    }
    // LoadDeck may have returned without a deck, and SaveDeck dereferences the deck manifest, so
    // both are tested here. Decks whose id was given or counted never come this way and are not
    // saved by this action.
    if (_deck && SavesPartyState(_model->Mode()) && _model->DeckManifest()) SaveDeck();
}

void Model::LoadDeckAction::OnDeckIdError(IWebClient& client) {
    Log::Error("Failed to create new deck Id.", client.Error());
}

void Model::LoadDeckAction::LoadDeck() {
    int32_t firstId = _elements.front();
    // Only the first card is required to exist; others that are missing are left out later by
    // TakeCards.
    if (!ModelExtensions::ElementById(_model, firstId)) {
        Log::Warn("First element in deck not found. Id: '{0}'", firstId);
        return;
    }
    // The model may have been cleared while the id was requested.
    auto manifest = _model->NewDeckManifest();
    if (!manifest) {
        Log::Warn("Manifest for deck is not loaded. Deck '{0}' is not made.", _modelId);
        return;
    }
    // The element is requested under the original id and the callback then replaces it: for -3
    // with a reply of 41, it ends up as 41. Position, rotation and scale that were not given leave
    // the element's own values untouched.
    auto added = _model->AddByResource(manifest, _modelId, _initiatedBy, [this](const std::shared_ptr<Element>& e) {
        if (_modelPersistentId) e->SetId(*_modelPersistentId);
        auto state = e->State();
        if (!state) return;
        if (_position) state->SetPosition(Vector3Extension::OptimizeAccuracy(*_position, 3));
        if (_rotation) state->SetRotation(Vector3Extension::OptimizeAccuracy(*_rotation, 3));
        if (_scale) state->SetScale(Vector3Extension::OptimizeAccuracy(*_scale, 3));
        state->SetBottomFace(_bottomFace);
    });
    // The cast gives null when the added element is not a deck; no card is then touched and no
    // notification is sent.
    _deck = std::dynamic_pointer_cast<cv::Deck>(added);
    if (!_deck) return;

    // The children are the cards actually taken, so they may be fewer than the listed ones. Each
    // takes the deck's bottom face and, if given, its scale, but keeps its own position and
    // rotation.
    _deck->DeckState()->SetElements(TakeCards(_model, *_deck, _elements, [this](ElementStateInfo& state) {
        state.SetBottomFace(_bottomFace);
        if (_scale) state.SetScale(*_scale);
    }));

    // Sent after the children are set, so the deck is already filled when it is announced.
    if (_sendNotification) AddElementNotification::Notify(_deck);
}

void Model::LoadDeckAction::SaveDeck() {
    if (!_model->ContentId() || !_deck) return;
    const auto& state = *_deck->DeckState();
    // Values are read back from the deck's state, not from the constructor's arguments, so the
    // entries match what the deck now holds.
    auto states = NewDeckPartyStates(_deck->Id(), _model->DeckManifest()->ElementId, state.Position(), state.Rotation(),
                                     state.Scale(), state.BottomFace(), state.Elements(), _elements);
    if (auto client = ApiExtension::UpdateGamePartyElements(*_model->ContentId(), states)) client->Execute();
}

std::vector<ElementPartyState> Model::LoadDeckAction::NewDeckPartyStates(
    int32_t deckId, int64_t manifestElementId, const Vector3& position, const Vector3& rotation,
    const std::optional<Vector3>& scale, uint8_t bottomFace, const std::vector<int32_t>& children,
    const std::vector<int32_t>& cards) {
    std::vector<ElementPartyState> states;
    // With a scale there are six deck entries plus two per card, so three cards give 12; without a
    // scale they give 11.
    states.push_back(Entry(deckId, ElementProperty::ElementId, manifestElementId));
    states.push_back(Entry(deckId, ElementProperty::Position, position));
    states.push_back(Entry(deckId, ElementProperty::Rotation, rotation));
    if (scale) states.push_back(Entry(deckId, ElementProperty::Scale, *scale));
    states.push_back(Entry(deckId, ElementProperty::BottomFace, bottomFace));
    states.push_back(Entry(deckId, ElementProperty::Elements, children));
    // Every listed card, also one left out of the deck (a temporary or unknown id).
    for (int32_t id : cards) states.push_back(Entry(id, ElementProperty::DeckId, deckId));
    for (int32_t id : cards) states.push_back(Entry(id, ElementProperty::BottomFace, bottomFace));
    return states;
}

}  // namespace cv
