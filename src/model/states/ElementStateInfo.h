#pragma once
#include <cstdint>
#include <optional>

#include "service/json/Json.h"
#include "service/records/Vector3.h"

namespace cv {

// The synchronised state of one element: scale, position, rotation, bottom face, holding
// deck or bag, hand seat, lock, visibility and physics. Every setter stores a value only when
// it differs from the stored one, and then sets the change mark; vectors count as equal while
// every component differs by less than 0.001. The mark is cleared by AcceptChanges.
class ElementStateInfo {
public:
    // Zero vectors, visible (which sets the change mark), everything else 0, false or null.
    ElementStateInfo();
    virtual ~ElementStateInfo() = default;
    ElementStateInfo(const ElementStateInfo&) = default;
    ElementStateInfo& operator=(const ElementStateInfo&) = default;

    bool HasChanges() const { return _hasChanges; }
    virtual void AcceptChanges() { _hasChanges = false; }

    // The table's state keeps a scale of its own; these three follow it there.
    virtual const Vector3& Scale() const { return _scale; }
    virtual void SetScale(const Vector3& value);
    // The scale for changes in place, which do not set the change mark.
    virtual Vector3& MutableScale() { return _scale; }

    const Vector3& Position() const { return _position; }
    void SetPosition(const Vector3& value);
    const Vector3& Rotation() const { return _rotation; }
    void SetRotation(const Vector3& value);
    // Stores the pose as given even where it lies within the setters' tolerance of the one
    // held: a pose rounded for the room and the save replaces the raw one the scene wrote.
    // The change mark is set as the setters set it.
    void SetRoundedPose(const Vector3& position, const Vector3& rotation);
    uint8_t BottomFace() const { return _bottomFace; }
    void SetBottomFace(uint8_t value);
    const std::optional<int32_t>& DeckId() const { return _deckId; }
    void SetDeckId(std::optional<int32_t> value);
    const std::optional<int32_t>& Seat() const { return _seat; }
    void SetSeat(std::optional<int32_t> value);
    bool Locked() const { return _locked; }
    void SetLocked(bool value);
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool value);
    bool SimulatePhysics() const { return _simulatePhysics; }
    void SetSimulatePhysics(bool value);

    // Kept without change tracking.
    float SimulationDeltaTime = 0;

    // Reading goes through the setters: keys matched without regard to case, unknown keys
    // ignored, a missing key or a null keeps the constructor's value, a value of the wrong
    // type raises JsonParseError. Writing gives every property with the usual rules (the
    // element-state texts of the kinds are written by ElementStateText).
    virtual void ToJson(JsonWriter& json) const;
    void FromJson(const JsonValue& json);

    // Vectors differ unless every component differs by less than 0.001.
    static bool VectorsDiffer(const Vector3& stored, const Vector3& value);

protected:
    virtual void MarkChanges() { _hasChanges = true; }
    // Reads one key; false when the key names no property of this record.
    virtual bool ReadProperty(const std::string& lowerName, const JsonValue& value);

private:
    bool _hasChanges = false;
    Vector3 _scale;
    Vector3 _position;
    Vector3 _rotation;
    uint8_t _bottomFace = 0;
    std::optional<int32_t> _deckId;
    std::optional<int32_t> _seat;
    bool _locked = false;
    bool _isVisible = false;
    bool _simulatePhysics = false;
};

}  // namespace cv
