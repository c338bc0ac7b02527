/*
 * Turns element states into parallel arrays for sending and writes received arrays back into the
 * local elements. Notify drops what has no state, SendInParts halves the list until a part fits,
 * and SyncTable builds the arrays of one part. Handle reads them by the same strides, which both
 * sides must keep equal: three values per element for poses, two for flags and places, one for
 * faces.
 */
#include "commands/table/SyncTableNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/connection/GameConnection.h"

namespace cv {

const std::shared_ptr<SyncTableNotification>& SyncTableNotification::Instance() {
    static const auto instance = std::make_shared<SyncTableNotification>();
    return instance;
}

namespace {

using Elements = std::vector<std::shared_ptr<Element>>;

// Elements and their states are dereferenced without a test, so the range must hold neither nulls
// nor elements without a state; Notify filters them out first.
RoomTable SyncTable(Elements::const_iterator first, Elements::const_iterator last) {
    const auto count = static_cast<size_t>(last - first);
    std::vector<int32_t> ids;
    std::vector<float> positions;
    std::vector<float> rotations;
    std::vector<uint8_t> faces;
    std::vector<bool> flags;
    std::vector<int32_t> places;
    ids.reserve(count);
    positions.reserve(3 * count);
    rotations.reserve(3 * count);
    faces.reserve(count);
    flags.reserve(2 * count);
    places.reserve(2 * count);
    // Each pass adds one full group to every array, which is what lets the receiver find values by
    // index. The second element owns floats 3 to 5, face 1, flags 2 and 3, and places 2 and 3.
    for (auto it = first; it != last; ++it) {
        const auto& element = *it;
        const auto& state = *element->State();
        ids.push_back(element->Id());
        const Vector3& position = state.Position();
        const Vector3& rotation = state.Rotation();
        positions.insert(positions.end(), {position.X, position.Y, position.Z});
        rotations.insert(rotations.end(), {rotation.X, rotation.Y, rotation.Z});
        faces.push_back(state.BottomFace());
        flags.push_back(state.Locked());
        flags.push_back(state.SimulatePhysics());
        // The array has no way to mark a missing value, so 0 stands for no deck or no seat, and
        // orNone in Handle turns it back.
        places.push_back(state.DeckId().value_or(0));
        places.push_back(state.Seat().value_or(0));
    }
    RoomTable data;
    data.Set(ParameterCode::Element, std::move(ids));
    data.Set(ParameterCode::Position, std::move(positions));
    data.Set(ParameterCode::Rotation, std::move(rotations));
    data.Set(ParameterCode::BottomFace, std::move(faces));
    data.Set(ParameterCode::Locked, std::move(flags));
    data.Set(ParameterCode::DeckElements, std::move(places));
    return data;
}

// Sends the elements in as few messages as the room relays: a table too large for one
// message goes as its two halves, each on its own (the receiver applies every message by
// itself), until each part fits.
void SendInParts(const Model* model, Elements::const_iterator first, Elements::const_iterator last) {
    RoomTable data = SyncTable(first, last);
    const auto count = last - first;
    // The count test ends the recursion: half of one is zero, so a single element would be split
    // into nothing and itself forever. It is sent whether or not it fits. A list of 5 splits into
    // 2 and 3.
    if (count > 1 && !model->Connection()->Fits(Byte(NotificationCode::TableSynced), data)) {
        const auto middle = first + count / 2;
        SendInParts(model, first, middle);
        SendInParts(model, middle, last);
        return;
    }
    NotificationValues::Send(model, NotificationCode::TableSynced, data, true, false);
}

}  // namespace

void SyncTableNotification::Notify(Model* model, const std::vector<std::shared_ptr<Element>>& elements) {
    // The connection must exist from here on, since SendInParts asks it about the message size.
    if (!model || elements.empty() || !model->Connection()) return;
    Elements stated;
    stated.reserve(elements.size());
    for (const auto& element : elements)
        if (element && element->State()) stated.push_back(element);
    if (stated.empty()) return;
    SendInParts(model, stated.begin(), stated.end());
}

void SyncTableNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::TableSynced, data);
    NotificationValues::CheckPoses(p, model);
    if (!p.Has(ParameterCode::Element)) return;
    // Only the master sends it: it rewrites every named element.
    if (!SenderPolicy::FromMaster(NotificationCode::TableSynced, sender.get())) return;
    // Only the ids are required. The other arrays are optional, and each one that is absent leaves
    // its fields as they are.
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    const auto* positions = p.Optional<std::vector<float>>(ParameterCode::Position);
    const auto* rotations = p.Optional<std::vector<float>>(ParameterCode::Rotation);
    const auto* faces = p.Optional<std::vector<uint8_t>>(ParameterCode::BottomFace);
    const auto* flags = p.Optional<std::vector<bool>>(ParameterCode::Locked);
    const auto* places = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements);
    // Callers pass the last index of a group, so a group that is cut off is skipped instead of
    // half applied. With five floats, element 1 would need index 5 and keeps its pose.
    auto holds = [](const auto* array, size_t index) { return array && index < array->size(); };
    auto orNone = [](int32_t value) { return value == 0 ? std::nullopt : std::optional<int32_t>(value); };

    std::vector<std::shared_ptr<Element>> synced;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto element = ModelExtensions::ElementById(model, ids[i]);
        if (!element || !element->State()) continue;
        auto& state = *element->State();
        // Position and rotation are applied together or not at all; a shortage in one array also
        // holds back the other.
        if (holds(positions, 3 * i + 2) && holds(rotations, 3 * i + 2)) {
            state.SetPosition(Vector3((*positions)[3 * i], (*positions)[3 * i + 1], (*positions)[3 * i + 2]));
            state.SetRotation(Vector3((*rotations)[3 * i], (*rotations)[3 * i + 1], (*rotations)[3 * i + 2]));
        }
        if (holds(faces, i)) state.SetBottomFace((*faces)[i]);
        if (holds(flags, 2 * i + 1)) {
            state.SetLocked((*flags)[2 * i]);
            state.SetSimulatePhysics((*flags)[2 * i + 1]);
        }
        if (holds(places, 2 * i + 1)) {
            // A transmitted 0 clears the stored deck or seat, unlike a short array, which leaves
            // both untouched.
            state.SetDeckId(orNone((*places)[2 * i]));
            state.SetSeat(orNone((*places)[2 * i + 1]));
        }
        synced.push_back(element);
    }
    // One event covers the whole message. It is queued even when no id was found, and then carries
    // an empty list.
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementsSyncedEvent>(std::move(synced), sender));
}

}  // namespace cv
