/*
 * Carries the adding of an element between the players of a room. The sending side packs the
 * element's ids, type, position, rotation and scale into a table under byte keys, with the member
 * ids and bottom face for a deck. The receiving side reads the same keys, adds a deck to the model
 * and leaves the other types made during play with a log line. Reads are typed, so both sides must
 * agree on each key's exact value type.
 */
#include "commands/AddElementNotification.h"

#include <optional>
#include <vector>

#include "model/Deck.h"
#include "model/Element.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/Model.h"
#include "service/GameConnection.h"
#include "service/ManifestInfo.h"
#include "service/RoomTable.h"
#include "service/Vector3.h"

namespace cv {

namespace {

// Decks are absent here because both callers deal with them before asking.
bool MadeDuringPlay(GameElementType type) {
    switch (type) {
        case GameElementType::Cards:
        case GameElementType::Tiles:
        case GameElementType::Tokens:
        case GameElementType::VerticalTokens:
        case GameElementType::GamePieces:
        case GameElementType::Dice:
        case GameElementType::Counters:
            return true;
        default:
            return false;
    }
}

RoomValue Floats(const Vector3& v) { return RoomValue(std::vector<float>{v.X, v.Y, v.Z}); }

// A vector only for a float array of exactly three values.
std::optional<Vector3> ReadVector(const RoomTable& data, uint8_t key) {
    const auto* values = data.Get<std::vector<float>>(key);
    if (!values || values->size() != 3) return std::nullopt;
    return Vector3((*values)[0], (*values)[1], (*values)[2]);
}

// Throws for a missing or differently typed value, where `ReadVector` gives none.
template <class T>
T Required(const RoomTable& data, uint8_t key) {
    const T* value = data.Get<T>(key);
    if (!value) throw ArgumentException(Format("ElementAdded: key {0} is missing or of another type", static_cast<int32_t>(key)));
    return *value;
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
        data.Set(BottomFaceKey, RoomValue(state->BottomFace()));
    } else if (!MadeDuringPlay(type)) {
        return;
    }
    // The braces pin the stored types to those `Handle` requires: a wider id would fail to compile
    // instead of being narrowed.
    data.Set(ElementKey, RoomValue(int32_t{element->Id()}));
    data.Set(GameElementIdKey, RoomValue(int64_t{manifest->ElementId}));
    data.Set(GameElementTypeKey, RoomValue(static_cast<int32_t>(type)));
    data.Set(PositionKey, Floats(state->Position()));
    data.Set(RotationKey, Floats(state->Rotation()));
    data.Set(ScaleKey, Floats(state->Scale()));
    element->Model()->Connection()->Notify(Code, data, true, false);
}

void AddElementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    // The required keys are read before the model is touched, so a malformed message throws and
    // leaves it unchanged.
    int32_t id = Required<int32_t>(*data, ElementKey);
    int64_t elementId = Required<int64_t>(*data, GameElementIdKey);
    auto type = static_cast<GameElementType>(Required<int32_t>(*data, GameElementTypeKey));
    // These three stay optional: a position of two floats, say, reaches the model as no position
    // and the deck is still added.
    auto position = ReadVector(*data, PositionKey);
    auto rotation = ReadVector(*data, RotationKey);
    auto scale = ReadVector(*data, ScaleKey);
    if (type == GameElementType::Decks) {
        std::vector<int32_t> members;
        // Without a member list the deck is added with no members, while a missing bottom face
        // throws.
        if (const auto* ids = data->Get<std::vector<int32_t>>(DeckElementsKey)) members = *ids;
        uint8_t bottomFace = Required<uint8_t>(*data, BottomFaceKey);
        model->AddDeckInternal(id, members, position, rotation, scale, bottomFace, false, sender);
        return;
    }
    if (MadeDuringPlay(type))
        Log::Debug("ElementAdded: element '{0}' of content element '{1}' is left to the element loader.", id,
                   elementId);
}

}  // namespace cv
