#pragma once
#include <memory>
#include <string>
#include <string_view>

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
