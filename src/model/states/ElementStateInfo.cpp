/*
 * Implements change tracking and JSON for the element state and for its counter, hidden area and
 * table variants. Setters report through the virtual MarkChanges, which a derived state can
 * extend. FromJson lowers each key and passes it to the virtual ReadProperty; derived versions try
 * the base first and then their own key. Since values land through the setters, loading can leave
 * the change mark set until AcceptChanges is called.
 */
#include "model/states/ElementStateInfo.h"

#include <cmath>

#include "model/states/CounterStateInfo.h"
#include "model/states/HiddenAreaStateInfo.h"
#include "model/states/TableStateInfo.h"
#include "service/json/JsonRecord.h"

namespace cv {

namespace {

// The result is value-initialised, so a number starts at 0 before ReadMember fills it.
template <class T>
T ReadValue(const JsonValue& value, const char* name) {
    T result{};
    json::ReadMember(value, result, name);
    return result;
}

}  // namespace

ElementStateInfo::ElementStateInfo() {
    _scale = Vector3();
    _position = Vector3();
    _rotation = Vector3();
    _hasChanges = false;
    // The field starts as false, so this call counts as a change and a new record reports
    // HasChanges. Virtual calls in a constructor stay in this class, so no derived MarkChanges
    // runs here.
    SetIsVisible(true);
}

bool ElementStateInfo::VectorsDiffer(const Vector3& stored, const Vector3& value) { return !stored.IsMatch(value); }

void ElementStateInfo::SetScale(const Vector3& value) {
    // The comparison is with the stored value, not the last one offered, so small steps add up:
    // from 1.0, a component of 1.0005 is dropped but a later 1.0012 is stored.
    if (!VectorsDiffer(_scale, value)) return;
    _scale = value;
    MarkChanges();
}

void ElementStateInfo::SetPosition(const Vector3& value) {
    if (!VectorsDiffer(_position, value)) return;
    _position = value;
    MarkChanges();
}

void ElementStateInfo::SetRotation(const Vector3& value) {
    if (!VectorsDiffer(_rotation, value)) return;
    _rotation = value;
    MarkChanges();
}

void ElementStateInfo::SetRoundedPose(const Vector3& position, const Vector3& rotation) {
    // This has to be worked out before the fields are overwritten. Rounding 1.2344 to 1.234 moves
    // a component by 0.0004, so the new value is stored but no change is marked.
    const bool changed = VectorsDiffer(_position, position) || VectorsDiffer(_rotation, rotation);
    _position = position;
    _rotation = rotation;
    if (changed) MarkChanges();
}

void ElementStateInfo::SetBottomFace(uint8_t value) {
    if (_bottomFace == value) return;
    _bottomFace = value;
    MarkChanges();
}

void ElementStateInfo::SetDeckId(std::optional<int32_t> value) {
    // An empty optional differs from one holding 0, so moving from no deck to deck id 0 is a
    // change.
    if (_deckId == value) return;
    _deckId = value;
    MarkChanges();
}

void ElementStateInfo::SetSeat(std::optional<int32_t> value) {
    if (_seat == value) return;
    _seat = value;
    MarkChanges();
}

void ElementStateInfo::SetLocked(bool value) {
    if (_locked == value) return;
    _locked = value;
    MarkChanges();
}

void ElementStateInfo::SetIsVisible(bool value) {
    if (_isVisible == value) return;
    _isVisible = value;
    MarkChanges();
}

void ElementStateInfo::SetSimulatePhysics(bool value) {
    if (_simulatePhysics == value) return;
    _simulatePhysics = value;
    MarkChanges();
}

void ElementStateInfo::ToJson(JsonWriter& json) const {
    // Scale is read through the virtual getter because the table keeps its own; the other
    // properties have a single field.
    json::WriteMember(json, "Scale", Scale());
    json::WriteMember(json, "Position", _position);
    json::WriteMember(json, "Rotation", _rotation);
    json::WriteMember(json, "BottomFace", _bottomFace);
    json::WriteMember(json, "DeckId", _deckId);
    json::WriteMember(json, "Seat", _seat);
    json::WriteMember(json, "Locked", _locked);
    json::WriteMember(json, "IsVisible", _isVisible);
    json::WriteMember(json, "SimulatePhysics", _simulatePhysics);
    json::WriteMember(json, "SimulationDeltaTime", SimulationDeltaTime);
}

void ElementStateInfo::FromJson(const JsonValue& json) {
    if (json.is_null()) return;
    if (!json.is_object()) json::WrongType("an object", json);
    for (const auto& [key, value] : json.items()) {
        // A null keeps the constructor's value, also for a vector.
        if (value.is_null()) continue;
        // The result is ignored on purpose: false means an unknown key, which is skipped.
        ReadProperty(ToLowerAscii(key), value);
    }
}

bool ElementStateInfo::ReadProperty(const std::string& name, const JsonValue& value) {
    // SetScale is virtual, so for a table this fills the table's own scale.
    if (name == "scale") SetScale(ReadValue<Vector3>(value, "Scale"));
    else if (name == "position") SetPosition(ReadValue<Vector3>(value, "Position"));
    else if (name == "rotation") SetRotation(ReadValue<Vector3>(value, "Rotation"));
    else if (name == "bottomface") SetBottomFace(ReadValue<uint8_t>(value, "BottomFace"));
    else if (name == "deckid") SetDeckId(ReadValue<std::optional<int32_t>>(value, "DeckId"));
    else if (name == "seat") SetSeat(ReadValue<std::optional<int32_t>>(value, "Seat"));
    else if (name == "locked") SetLocked(ReadValue<bool>(value, "Locked"));
    else if (name == "isvisible") SetIsVisible(ReadValue<bool>(value, "IsVisible"));
    else if (name == "simulatephysics") SetSimulatePhysics(ReadValue<bool>(value, "SimulatePhysics"));
    else if (name == "simulationdeltatime") SimulationDeltaTime = ReadValue<float>(value, "SimulationDeltaTime");
    else return false;
    return true;
}

// CounterStateInfo

void CounterStateInfo::SetCounterValue(int32_t value) {
    if (_counterValue == value) return;
    _counterValue = value;
    MarkChanges();
}

void CounterStateInfo::ToJson(JsonWriter& json) const {
    ElementStateInfo::ToJson(json);
    json::WriteMember(json, "CounterValue", _counterValue);
}

bool CounterStateInfo::ReadProperty(const std::string& name, const JsonValue& value) {
    // True from the base means the key is used up; false at the end tells the caller that no class
    // in the chain knows it.
    if (ElementStateInfo::ReadProperty(name, value)) return true;
    if (name != "countervalue") return false;
    SetCounterValue(ReadValue<int32_t>(value, "CounterValue"));
    return true;
}

// HiddenAreaStateInfo

void HiddenAreaStateInfo::SetSeatColor(cv::SeatColor value) {
    // There is no comparison first, so setting the same colour again also marks a change.
    _seatColor = value;
    MarkChanges();
}

void HiddenAreaStateInfo::ToJson(JsonWriter& json) const {
    ElementStateInfo::ToJson(json);
    json::WriteMember(json, "SeatColor", _seatColor);
}

bool HiddenAreaStateInfo::ReadProperty(const std::string& name, const JsonValue& value) {
    if (ElementStateInfo::ReadProperty(name, value)) return true;
    if (name != "seatcolor") return false;
    SetSeatColor(ReadValue<cv::SeatColor>(value, "SeatColor"));
    return true;
}

// TableStateInfo

TableStateInfo::TableStateInfo() { SetScale(Vector3(1, 1, 1)); }

void TableStateInfo::SetScale(const Vector3& value) {
    // Compares with the table's own scale; the base's private scale keeps its constructor value
    // and takes no part.
    if (!VectorsDiffer(_ownScale, value)) return;
    _ownScale = value;
    MarkChanges();
}

}  // namespace cv
