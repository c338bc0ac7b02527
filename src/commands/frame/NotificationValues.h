#pragma once
// What the message classes share when they build and send a room message: vectors as
// float[3], element lists as parallel id and flat float arrays, and the send through the
// model's game connection (nothing when the model has none).
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/NotificationCode.h"
#include "service/connection/RoomTable.h"
#include "service/records/Vector3.h"

namespace cv {

class Element;
class ElementStateInfo;
class Model;
class NotificationParameters;
class Seat;

class NotificationValues {
public:
    static RoomValue Floats(const Vector3& v) { return RoomValue(std::vector<float>{v.X, v.Y, v.Z}); }
    // The ids of the elements, in list order.
    static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<Element>>& elements);
    // The stored positions (or rotations) of the elements, three floats each, in list order.
    static std::vector<float> Positions(const std::vector<std::shared_ptr<Element>>& elements);
    static std::vector<float> Rotations(const std::vector<std::shared_ptr<Element>>& elements);
    // {10: ids, 30: positions, 40: rotations} of the elements, in list order: the pose lists of
    // the list move, drop and sync messages.
    static RoomTable Poses(const std::vector<std::shared_ptr<Element>>& elements);
    // Sets the state's pose from entry `index` of a received pose list (keys 30 and 40); a
    // list that does not reach it is a handling error.
    static void SetPoseAt(const NotificationParameters& p, ElementStateInfo& state, size_t index);
    // {10: the element's id, 50: its bottom face}: the flip, roll and face-change messages.
    static RoomTable ElementFace(const Element& element);
    // The ids not yet among `members`, each once, in the given order: what a received push
    // may add to a deck or bag, so that no id is ever listed twice.
    static std::vector<int32_t> NotYetIn(const std::vector<int32_t>& members, const std::vector<int32_t>& ids);
    // `members` without any occurrence of the ids: what a received pop leaves.
    static std::vector<int32_t> Without(std::vector<int32_t> members, const std::vector<int32_t>& ids);
    // The current player's id, 0 without one.
    static int32_t CurrentPlayerId(const Model* model);
    // The first seat of the model at that position; null when none is.
    static std::shared_ptr<Seat> SeatAt(const Model* model, int32_t position);

    // A peer's poses are refused whole, before any of them is applied: a handling error
    // (NotificationDataException, logged with the message) for any number of the position (30),
    // rotation (40) or scale (45) array that is not finite, a position outside the table's
    // bounds grown by their margin, an angle beyond MaxAngle or a scale beyond MaxScale.
    static void CheckPoses(const NotificationParameters& p, const Model* model);
    // One position and one set of angles, checked the same way (`key` names them in the error).
    static void CheckPosition(const NotificationParameters& p, uint8_t key, const Model* model, const Vector3& position);
    static void CheckAngles(const NotificationParameters& p, uint8_t key, const Vector3& angles);
    // The margin around the table's box that a position may lie in: the carpet around a
    // surface table reaches fifteen of its widths beyond it, and a pointer near the horizon
    // sets a card down that far.
    static float PoseMargin(const Model* model);
    static constexpr float MaxAngle = 3600;
    static constexpr float MaxScale = 1000;

    // Hands the message to the model's connection; false when there is none.
    static bool Send(const Model* model, NotificationCode code, const RoomTable& data, bool reliable, bool sendAll);
};

}  // namespace cv
