#include "commands/frame/NotificationValues.h"

#include <algorithm>

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/ParameterCode.h"

#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/connection/GameConnection.h"

namespace cv {

namespace {
template <class Read>
std::vector<float> Flat(const std::vector<std::shared_ptr<Element>>& elements, Read read) {
    std::vector<float> values;
    values.reserve(elements.size() * 3);
    for (const auto& element : elements) {
        // A list without a state for some element still keeps its values parallel to the ids.
        const Vector3 v = element && element->State() ? read(*element->State()) : Vector3();
        values.insert(values.end(), {v.X, v.Y, v.Z});
    }
    return values;
}
}  // namespace

std::vector<int32_t> NotificationValues::Ids(const std::vector<std::shared_ptr<Element>>& elements) {
    std::vector<int32_t> ids;
    ids.reserve(elements.size());
    for (const auto& element : elements) ids.push_back(element ? element->Id() : 0);
    return ids;
}

std::vector<float> NotificationValues::Positions(const std::vector<std::shared_ptr<Element>>& elements) {
    return Flat(elements, [](const ElementStateInfo& s) -> const Vector3& { return s.Position(); });
}

std::vector<float> NotificationValues::Rotations(const std::vector<std::shared_ptr<Element>>& elements) {
    return Flat(elements, [](const ElementStateInfo& s) -> const Vector3& { return s.Rotation(); });
}

std::vector<int32_t> NotificationValues::NotYetIn(const std::vector<int32_t>& members, const std::vector<int32_t>& ids) {
    std::vector<int32_t> added;
    for (int32_t id : ids) {
        if (std::find(members.begin(), members.end(), id) != members.end()) continue;
        if (std::find(added.begin(), added.end(), id) != added.end()) continue;
        added.push_back(id);
    }
    return added;
}

std::vector<int32_t> NotificationValues::Without(std::vector<int32_t> members, const std::vector<int32_t>& ids) {
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }),
                  members.end());
    return members;
}

RoomTable NotificationValues::Poses(const std::vector<std::shared_ptr<Element>>& elements) {
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(Ids(elements)));
    data.Set(ParameterCode::Position, RoomValue(Positions(elements)));
    data.Set(ParameterCode::Rotation, RoomValue(Rotations(elements)));
    return data;
}

void NotificationValues::SetPoseAt(const NotificationParameters& p, ElementStateInfo& state, size_t index) {
    const Vector3 position = p.VectorAt(ParameterCode::Position, index);
    const Vector3 rotation = p.VectorAt(ParameterCode::Rotation, index);
    state.SetPosition(position);
    state.SetRotation(rotation);
}

RoomTable NotificationValues::ElementFace(const Element& element) {
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{element.Id()}));
    data.Set(ParameterCode::BottomFace, RoomValue(element.State() ? element.State()->BottomFace() : uint8_t{0}));
    return data;
}

int32_t NotificationValues::CurrentPlayerId(const Model* model) {
    return model && model->CurrentPlayer() ? model->CurrentPlayer()->Id() : 0;
}

std::shared_ptr<Seat> NotificationValues::SeatAt(const Model* model, int32_t position) {
    if (!model) return nullptr;
    for (const auto& seat : model->Seats())
        if (seat && seat->PositionNo() == position) return seat;
    return nullptr;
}

bool NotificationValues::Send(const Model* model, NotificationCode code, const RoomTable& data, bool reliable,
                              bool sendAll) {
    if (!model || !model->Connection()) return false;
    model->Connection()->Notify(Byte(code), data, reliable, sendAll);
    return true;
}

}  // namespace cv
