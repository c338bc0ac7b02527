#pragma once
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "service/json/Json.h"
#include "service/records/SeatColor.h"
#include "service/records/Vector3.h"

namespace cv {

class ElementStateInfo;
class CounterStateInfo;
class HiddenAreaStateInfo;
class TableStateInfo;

// The element-state texts: the compact JSON objects in which elements save their state (the
// `Properties` text of setup, table and local-save elements). Keys come in a fixed order per
// kind, values equal to their default are left out, and positions, rotations and scales are
// rounded to three decimals, except the table's own scale, which is written as it is.
// Readers return null for empty, blank or "null" text and raise JsonParseError for malformed
// text or a value of the wrong type. A record read back carries the change mark of a fresh
// record; the element that takes it over clears it.
class ElementStateText {
public:
    // Every key a state text may carry, in the one order all kinds write them; each kind
    // fills the members it carries.
    struct Fields {
        uint8_t BottomFace = 0;
        bool Locked = false;
        Vector3 Position;
        Vector3 Rotation;
        std::optional<Vector3> Scale;
        std::optional<int32_t> DeckId;
        std::optional<int32_t> Seat;
        // Engaged for containers only: other kinds' texts carry no list.
        std::optional<std::vector<int32_t>> Elements;
        bool IsVisible = false;
        cv::SeatColor SeatColor = cv::SeatColor::Unknown;
        int32_t CounterValue = 0;
        CV_JSON_MEMBERS();
    };
    // Bottom face and lock, with position and rotation rounded to three decimals.
    static Fields CommonFields(const ElementStateInfo& state);
    static std::string WriteFields(const Fields& fields);
    static Vector3 Rounded(const Vector3& vector);

    // BottomFace, Locked, Position, Rotation, Scale, DeckId, Seat, IsVisible.
    static std::string Write(const ElementStateInfo& state);
    // Locked, Position, Rotation, CounterValue.
    static std::string WriteCounter(const CounterStateInfo& state);
    // BottomFace, Locked, Position, Rotation, DeckId, Seat, SeatColor.
    static std::string WriteHiddenArea(const HiddenAreaStateInfo& state);
    // BottomFace, Locked, Position, Rotation, Scale (unrounded).
    static std::string WriteTable(const TableStateInfo& state);

    static std::shared_ptr<ElementStateInfo> Read(std::string_view text);
    static std::shared_ptr<CounterStateInfo> ReadCounter(std::string_view text);
    static std::shared_ptr<HiddenAreaStateInfo> ReadHiddenArea(std::string_view text);
    static std::shared_ptr<TableStateInfo> ReadTable(std::string_view text);
};

}  // namespace cv
