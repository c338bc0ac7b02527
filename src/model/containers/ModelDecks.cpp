// Decks made during play: a deck another client announced, and the local player's deck that
// waits under a temporary id for the room master's answer.
#include <algorithm>
#include <unordered_set>

#include "commands/element/DeselectElementsAction.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/loading/LoadDeckAction.h"
#include "base/Log.h"
#include "model/containers/MasterCreateDeckAction.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "model/containers/ValidateDeckAction.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {

bool IsCurrentPlayerMaster(const Model& model) { return model.CurrentPlayer() && model.CurrentPlayer()->IsMaster(); }

}  // namespace

std::shared_ptr<ManifestInfo> Model::NewDeckManifest() const {
    if (!_deckManifest) return nullptr;
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementId = _deckManifest->ElementId;
    manifest->ElementName = _deckManifest->ElementName;
    manifest->ElementType = _deckManifest->ElementType;
    manifest->Sounds = _deckManifest->Sounds;
    manifest->Atlases = _deckManifest->Atlases;
    manifest->BoundingBox = _deckManifest->BoundingBox;
    manifest->Preview = _deckManifest->Preview;
    return manifest;
}

int32_t Model::AddDeckInternal(int32_t modelId, const std::vector<int32_t>& elements,
                               const std::optional<Vector3>& position, const std::optional<Vector3>& rotation,
                               const std::optional<Vector3>& scale, uint8_t bottomFace, bool sendNotification,
                               const std::shared_ptr<Player>& initiatedBy) {
    if (!_deckManifest) throw ApplicationException("Manifest for deck is not loaded.");
    auto action = std::make_shared<LoadDeckAction>(this, elements, modelId, position, rotation, scale, bottomFace,
                                                   sendNotification, initiatedBy);
    action->Execute();
    DeselectElementsAction(ModelExtensions::ElementsById(this, elements)).Execute();
    return modelId;
}

int32_t Model::RequestCreateDeck(const std::vector<int32_t>& elements, const std::optional<Vector3>& position,
                                 const std::optional<Vector3>& rotation, const std::optional<Vector3>& scale,
                                 uint8_t bottomFace) {
    int32_t temporaryId = GenerateTemporarlyElementId();
    MasterCreateDeckAction(this, elements, temporaryId, position, rotation, scale, bottomFace).Execute();
    return temporaryId;
}

std::shared_ptr<Deck> Model::CreateLocalDeck(int32_t temporaryId, std::optional<int32_t> validId,
                                             const std::vector<int32_t>& elements,
                                             const std::optional<Vector3>& position,
                                             const std::optional<Vector3>& rotation,
                                             const std::optional<Vector3>& scale, uint8_t bottomFace,
                                             const std::shared_ptr<Player>& createdBy) {
    if (elements.empty()) return nullptr;
    if (!ModelExtensions::ElementById(this, elements.front())) {
        Log::Warn("First element in deck not found. Id: '{0}'", elements.front());
        return nullptr;
    }
    auto manifest = NewDeckManifest();
    if (!manifest) {
        Log::Warn("Manifest for deck is not loaded. Deck '{0}' is not made.", temporaryId);
        return nullptr;
    }
    auto element = CreateByResource(manifest, temporaryId, [&](const std::shared_ptr<Element>& e) {
        if (validId) e->SetId(*validId);
        auto state = e->State();
        if (!state) return;
        if (position) state->SetPosition(*position);
        if (rotation) state->SetRotation(*rotation);
        if (scale) state->SetScale(*scale);
        state->SetBottomFace(bottomFace);
    });
    auto deck = std::dynamic_pointer_cast<Deck>(AddElementInternal(element, createdBy));
    if (!deck) return nullptr;

    std::vector<int32_t> children;
    std::unordered_set<int32_t> taken;
    for (int32_t id : elements) {
        auto card = ModelExtensions::ElementById(this, id);
        if (!card) {
            Log::Warn("Deck '{0}': element '{1}' not found, left out of the deck.", deck->Id(), id);
            continue;
        }
        // The master's pending mark ends when the accepted deck is built. A deck still waiting
        // for the master leaves it alone: on the master the mark belongs to another player's
        // pending request, which the master's own request must not take the card from.
        if (validId) card->SetIsInTempDeck(false);
        if (card->IsTemporarly() || !card->State()) continue;
        if (!taken.insert(card->Id()).second) continue;
        card->State()->SetDeckId(deck->Id());
        if (scale) card->State()->SetScale(*scale);
        children.push_back(card->Id());
    }
    deck->DeckState()->SetElements(std::move(children));
    return deck;
}

void Model::ValidateLocalDeck(int32_t temporaryId, int32_t validId) {
    auto deck = ModelExtensions::ElementById<Deck>(this, temporaryId);
    if (!deck) return;
    for (const auto& member : ModelExtensions::ElementsById(this, deck->Elements()))
        if (member) member->SetIsInTempDeck(false);
    Log::Info("Validate deck on master: {0}", IsCurrentPlayerMaster(*this));
    ValidateDeckAction(deck, validId).Execute();
}

void Model::InvalidateLocalDeck(int32_t temporaryId) {
    Log::Info("Remove deck on master: {0}", IsCurrentPlayerMaster(*this));
    auto deck = ModelExtensions::ElementById<Deck>(this, temporaryId);
    if (!deck) return;
    auto members = ElementsWithIds(deck->Elements());
    for (const auto& member : members)
        if (member->State()) member->State()->SetDeckId(std::nullopt);
    // A deck whose cards are all gone stays as it is.
    if (members.empty()) return;
    // The cards' pending marks are not this deck's: a refused request set none (or had them
    // cleared by the master when it refused), and on the master they belong to another
    // player's request that is still pending.
    EventManager::Instance().Queue(std::make_shared<Events::DeckInvalidateEvent>(deck, _currentPlayer, temporaryId));
    RemoveElementInternal(deck);
}

}  // namespace cv
