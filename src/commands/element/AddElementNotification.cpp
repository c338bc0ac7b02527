/*
 * Mirrors elements made during play in the models of the other clients. Notify turns a local
 * element into a table of ids, type and pose, and Handle reads the same keys to make its
 * counterpart. Both sides treat decks apart: a deck is described by its member ids and bottom
 * face, the other kinds by their content element id.
 */
#include "commands/element/AddElementNotification.h"

#include <optional>
#include <vector>

#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "service/connection/GameConnection.h"
#include "service/records/ManifestInfo.h"
#include "service/connection/RoomTable.h"
#include "service/records/Vector3.h"

namespace cv {

namespace {

// Gate for both directions: a kind that fails here is neither announced by Notify nor made by
// Handle. Decks give false because both callers test for them first. A new kind that can be made
// during play has to be added here.
bool MadeDuringPlay(GameElementType type) {
    switch (type) {
        case GameElementType::Cards:
        case GameElementType::Tiles:
        case GameElementType::Tokens:
        case GameElementType::Boards:
        case GameElementType::GamePieces:
        case GameElementType::Dice:
        case GameElementType::Counters:
            return true;
        default:
            return false;
    }
}

}  // namespace

const std::shared_ptr<AddElementNotification>& AddElementNotification::Instance() {
    static const auto instance = std::make_shared<AddElementNotification>();
    return instance;
}

void AddElementNotification::Notify(const std::shared_ptr<Element>& element) {
    if (!element || !element->Model() || !element->Model()->Connection()) return;
    const auto& manifest = element->Manifest();
    auto state = element->State();
    if (!manifest || !state) return;
    GameElementType type = manifest->ElementType;
    RoomTable data;
    if (type == GameElementType::Decks) {
        auto deck = std::dynamic_pointer_cast<Deck>(element);
        if (!deck) return;
        data.Set(DeckElementsKey, RoomValue(deck->Elements()));
        // Handle cannot do without this key for a deck and asks for it as a uint8_t.
        data.Set(BottomFaceKey, RoomValue(state->BottomFace()));
    } else if (!MadeDuringPlay(type)) {
        return;
    }
    // The braces fix the integer width. Handle asks for an int32_t here and an int64_t for the
    // content element id, and a value of another type fails there.
    data.Set(ElementKey, RoomValue(int32_t{element->Id()}));
    data.Set(GameElementIdKey, RoomValue(int64_t{manifest->ElementId}));
    data.Set(GameElementTypeKey, RoomValue(static_cast<int32_t>(type)));
    data.Set(PositionKey, NotificationValues::Floats(state->Position()));
    data.Set(RotationKey, NotificationValues::Floats(state->Rotation()));
    data.Set(ScaleKey, NotificationValues::Floats(state->Scale()));
    element->Model()->Connection()->Notify(Code, data, true, false);
}

void AddElementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementAdded, data);
    // Runs before the model is changed in any way.
    NotificationValues::CheckPoses(p, model);
    const int32_t id = p.Required<int32_t>(ElementKey);
    const int64_t elementId = p.Required<int64_t>(GameElementIdKey);
    const auto type = static_cast<GameElementType>(p.Required<int32_t>(GameElementTypeKey));
    const auto position = p.OptionalVector(PositionKey);
    const auto rotation = p.OptionalVector(RotationKey);
    const auto scale = p.OptionalVector(ScaleKey);
    if (type == GameElementType::Decks) {
        const auto* members = p.Optional<std::vector<int32_t>>(DeckElementsKey);
        // Read only on the deck path, so the other kinds may leave the key out, as Notify does.
        const uint8_t bottomFace = p.Required<uint8_t>(BottomFaceKey);
        // A deck takes its cards in: none of them may be another player's.
        if (members)
            for (const auto& member : ModelExtensions::ElementsById(model, *members))
                if (!SenderPolicy::MayChange(NotificationCode::ElementAdded, model, sender.get(), *member)) return;
        // Reached only when no member was refused: with members 4, 5 and 6, a refusal for 5 ends
        // the handler and no deck is made, not even one of 4 and 6. A missing list gives a deck
        // without members.
        model->AddDeckInternal(id, members ? *members : std::vector<int32_t>{}, position, rotation, scale, bottomFace,
                               false, sender);
        return;
    }
    // The element arrives once the web API has delivered its description; it is not announced again.
    if (MadeDuringPlay(type)) model->AddElementInternal(id, elementId, position, rotation, scale, false, false);
}

}  // namespace cv
