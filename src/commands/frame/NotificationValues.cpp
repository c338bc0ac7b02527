/*
 * Builds the parameter tables that message classes send and checks the poses they receive. On the
 * sending side, element lists become parallel arrays, and Send passes the finished table to the
 * model's connection. On the receiving side, CheckPoses tests whole arrays against the table
 * bounds and the fixed limits, and SetPoseAt then copies one entry into an element's state.
 * SetPoseAt checks array lengths but not ranges, so CheckPoses has to run first. The functions
 * keep no state of their own.
 */
#include "commands/frame/NotificationValues.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/Format.h"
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
// Read picks the vector to take from a state, which lets Positions and Rotations share the loop.
// Entry i of the element list lands at floats 3i to 3i+2, the layout VectorAt expects.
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
    // A null element gets id 0 instead of being skipped. Skipping it would shift the later ids
    // against their positions and rotations.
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
    // The set starts with the members and also takes in each accepted id, so it filters repeats
    // within ids too: members {1, 2} and ids {2, 3, 3} give {3}.
    std::unordered_set<int32_t> seen(members.begin(), members.end());
    for (int32_t id : ids)
        if (seen.insert(id).second) added.push_back(id);
    return added;
}

// Works on its own copy of members, so the caller's list is unchanged. The order of the rest is
// kept: {1, 2, 2, 3} without {2} gives {1, 3}.
std::vector<int32_t> NotificationValues::Without(std::vector<int32_t> members, const std::vector<int32_t>& ids) {
    const std::unordered_set<int32_t> gone(ids.begin(), ids.end());
    std::erase_if(members, [&](int32_t id) { return gone.contains(id); });
    return members;
}

// The three arrays come from the same list in the same order, and a receiver pairs them by index
// alone.
RoomTable NotificationValues::Poses(const std::vector<std::shared_ptr<Element>>& elements) {
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(Ids(elements)));
    data.Set(ParameterCode::Position, RoomValue(Positions(elements)));
    data.Set(ParameterCode::Rotation, RoomValue(Rotations(elements)));
    return data;
}

namespace {

// Selects which limit Holds applies to a vector.
enum class PoseKind { Position, Angles, Scale };

bool Finite(const Vector3& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

// The limit is inclusive and applies to each component by itself, not to the vector's length: with
// a limit of 3600, both 3600 and -3600 pass.
bool Within(const Vector3& v, float most) { return std::fabs(v.X) <= most && std::fabs(v.Y) <= most && std::fabs(v.Z) <= most; }

bool InReach(const Model* model, const Vector3& position) {
    const TableBounds bounds = model ? model->TableBounds() : TableBounds{};
    const float margin = NotificationValues::PoseMargin(model);
    // Half the size plus the margin, measured from the centre. For a table 2 wide in X and 1 in Z,
    // centred at 0, the margin is 16 * 2 = 32, so X may run from -33 to 33 and Z from -32.5 to
    // 32.5.
    auto holds = [&](float value, float centre, float size) { return std::fabs(value - centre) <= size / 2 + margin; };
    return holds(position.X, bounds.Center.X, bounds.Size.X) && holds(position.Y, bounds.Center.Y, bounds.Size.Y) &&
           holds(position.Z, bounds.Center.Z, bounds.Size.Z);
}

bool Holds(PoseKind kind, const Model* model, const Vector3& v) {
    // Tested first so that NaN and infinity are refused whatever the bounds are.
    if (!Finite(v)) return false;
    switch (kind) {
        case PoseKind::Position: return InReach(model, v);
        case PoseKind::Angles: return Within(v, NotificationValues::MaxAngle);
        case PoseKind::Scale: return Within(v, NotificationValues::MaxScale);
    }
    // A kind outside the enum is refused rather than let through.
    return false;
}

// Does not return, so code after a call can rely on the vector having passed.
[[noreturn]] void Refuse(const NotificationParameters& p, uint8_t key, const Vector3& v) {
    throw NotificationDataException(Format("Room message {0}: key {1} holds a pose out of reach ({2},{3},{4})",
                                           p.Code(), static_cast<int32_t>(key), v.X, v.Y, v.Z));
}

// Stops at the first bad triple by throwing. An absent array passes, since not every message
// carries all three; an array of another type throws from Optional.
void CheckArray(const NotificationParameters& p, uint8_t key, PoseKind kind, const Model* model) {
    const auto* values = p.Optional<std::vector<float>>(key);
    if (!values) return;
    // A trailing part of a triple is checked as a triple of its own, the rest read as 0.
    for (size_t at = 0; at < values->size(); at += 3) {
        // Pads past the end with 0: four floats are checked as (v0, v1, v2) and then (v3, 0, 0),
        // so a stray last value is still tested and nothing is read beyond the array.
        auto value = [&](size_t i) { return at + i < values->size() ? (*values)[at + i] : 0.0f; };
        const Vector3 v(value(0), value(1), value(2));
        if (!Holds(kind, model, v)) Refuse(p, key, v);
    }
}

}  // namespace

float NotificationValues::PoseMargin(const Model* model) {
    const TableBounds bounds = model ? model->TableBounds() : TableBounds{};
    // Height has no part in the margin, and the 1 keeps it at 16 or more when the table is very
    // small or has no extent.
    return 16 * std::max({std::fabs(bounds.Size.X), std::fabs(bounds.Size.Z), 1.0f});
}

// Reads without applying anything, so a throw leaves the elements as they were.
void NotificationValues::CheckPoses(const NotificationParameters& p, const Model* model) {
    CheckArray(p, ParameterCode::Position, PoseKind::Position, model);
    CheckArray(p, ParameterCode::Rotation, PoseKind::Angles, model);
    CheckArray(p, ParameterCode::Scale, PoseKind::Scale, model);
}

void NotificationValues::CheckPosition(const NotificationParameters& p, uint8_t key, const Model* model,
                                       const Vector3& position) {
    if (!Holds(PoseKind::Position, model, position)) Refuse(p, key, position);
}

void NotificationValues::CheckAngles(const NotificationParameters& p, uint8_t key, const Vector3& angles) {
    // The angle limit does not depend on the table, so no model is needed here.
    if (!Holds(PoseKind::Angles, nullptr, angles)) Refuse(p, key, angles);
}

// Both vectors are read before either is set. If the rotation list is too short, the throw leaves
// this state's position unchanged as well; entries applied by earlier calls stay applied.
void NotificationValues::SetPoseAt(const NotificationParameters& p, ElementStateInfo& state, size_t index) {
    const Vector3 position = p.VectorAt(ParameterCode::Position, index);
    const Vector3 rotation = p.VectorAt(ParameterCode::Rotation, index);
    state.SetPosition(position);
    state.SetRotation(rotation);
}

RoomTable NotificationValues::ElementFace(const Element& element) {
    RoomTable data;
    // The braces fix the type as int32_t and reject a narrowing conversion. The type matters
    // because a receiver using Required<int32_t> accepts exactly that type.
    data.Set(ParameterCode::Element, RoomValue(int32_t{element.Id()}));
    // An element without a state is sent with face 0; both branches are uint8_t, so the value's
    // type stays the same.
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

// True means that the message was handed to the connection, not that it arrived. Without a model
// or connection nothing is sent and the caller learns it from the result alone.
bool NotificationValues::Send(const Model* model, NotificationCode code, const RoomTable& data, bool reliable,
                              bool sendAll) {
    if (!model || !model->Connection()) return false;
    model->Connection()->Notify(Byte(code), data, reliable, sendAll);
    return true;
}

}  // namespace cv
