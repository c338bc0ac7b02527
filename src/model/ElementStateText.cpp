/*
 * Converts the saved state of elements, counters, hidden areas and tables to JSON text and back.
 * Each kind has its own record, which fixes the keys that its text may hold. A writer fills that
 * record from the state object and passes it to the converter held by Config. The readers do not
 * use the records but parse directly into the state types, so both sides have to agree on the key
 * names.
 */
#include "model/ElementStateText.h"

#include <cstdint>
#include <optional>

#include "model/Config.h"
#include "model/CounterStateInfo.h"
#include "model/ElementStateInfo.h"
#include "model/HiddenAreaStateInfo.h"
#include "model/TableStateInfo.h"
#include "service/JsonRecord.h"
#include "service/Vector3Extension.h"

namespace cv {

namespace {

// The records written for each kind; their fields, in order, are the keys of the text.
struct PlainStateText {
    uint8_t BottomFace = 0;
    bool Locked = false;
    Vector3 Position;
    Vector3 Rotation;
    Vector3 Scale;
    // An empty optional is the default and leaves the key out, which keeps "no deck" apart from
    // deck id 0.
    std::optional<int32_t> DeckId;
    std::optional<int32_t> Seat;
    // With false as the default, a visible element writes this key and an invisible one omits it.
    bool IsVisible = false;
    CV_JSON_MEMBERS();
};

// Has no BottomFace, Scale, DeckId or Seat, so those values of a counter are not saved.
struct CounterStateText {
    bool Locked = false;
    Vector3 Position;
    Vector3 Rotation;
    int32_t CounterValue = 0;
    CV_JSON_MEMBERS();
};

struct HiddenAreaStateText {
    uint8_t BottomFace = 0;
    bool Locked = false;
    Vector3 Position;
    Vector3 Rotation;
    std::optional<int32_t> DeckId;
    std::optional<int32_t> Seat;
    // The cv:: qualifier is needed because the member bears the same name as its type.
    cv::SeatColor SeatColor = cv::SeatColor::Unknown;
    CV_JSON_MEMBERS();
};

struct TableStateText {
    uint8_t BottomFace = 0;
    bool Locked = false;
    Vector3 Position;
    Vector3 Rotation;
    Vector3 Scale;
    CV_JSON_MEMBERS();
};

// These lists repeat the struct fields; a field added to a struct alone would not be named to the
// converter.
CV_JSON_RECORD(PlainStateText, BottomFace, Locked, Position, Rotation, Scale, DeckId, Seat, IsVisible)
CV_JSON_RECORD(CounterStateText, Locked, Position, Rotation, CounterValue)
CV_JSON_RECORD(HiddenAreaStateText, BottomFace, Locked, Position, Rotation, DeckId, Seat, SeatColor)
CV_JSON_RECORD(TableStateText, BottomFace, Locked, Position, Rotation, Scale)

Vector3 Rounded(const Vector3& vector) { return Vector3Extension::OptimizeAccuracy(vector, 3); }

}  // namespace

std::string ElementStateText::Write(const ElementStateInfo& state) {
    PlainStateText text;
    text.BottomFace = state.BottomFace();
    text.Locked = state.Locked();
    // Rounding happens on the copy in the record, so the state object keeps its full precision.
    text.Position = Rounded(state.Position());
    text.Rotation = Rounded(state.Rotation());
    text.Scale = Rounded(state.Scale());
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.IsVisible = state.IsVisible();
    return Config::Instance().JsonConverter()->From(text);
}

std::string ElementStateText::WriteCounter(const CounterStateInfo& state) {
    CounterStateText text;
    text.Locked = state.Locked();
    text.Position = Rounded(state.Position());
    text.Rotation = Rounded(state.Rotation());
    text.CounterValue = state.CounterValue();
    return Config::Instance().JsonConverter()->From(text);
}

std::string ElementStateText::WriteHiddenArea(const HiddenAreaStateInfo& state) {
    HiddenAreaStateText text;
    text.BottomFace = state.BottomFace();
    text.Locked = state.Locked();
    text.Position = Rounded(state.Position());
    text.Rotation = Rounded(state.Rotation());
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.SeatColor = state.SeatColor();
    return Config::Instance().JsonConverter()->From(text);
}

std::string ElementStateText::WriteTable(const TableStateInfo& state) {
    TableStateText text;
    text.BottomFace = state.BottomFace();
    text.Locked = state.Locked();
    text.Position = Rounded(state.Position());
    text.Rotation = Rounded(state.Rotation());
    // Not passed through Rounded: 0.12345 stays as it is, where rounding would give 0.123.
    text.Scale = state.Scale();
    return Config::Instance().JsonConverter()->From(text);
}

// The caller picks the reader that fits the kind of element, as the text itself carries no key
// naming its kind.
std::shared_ptr<ElementStateInfo> ElementStateText::Read(std::string_view text) {
    return Config::Instance().JsonConverter()->To<ElementStateInfo>(text);
}

std::shared_ptr<CounterStateInfo> ElementStateText::ReadCounter(std::string_view text) {
    return Config::Instance().JsonConverter()->To<CounterStateInfo>(text);
}

std::shared_ptr<HiddenAreaStateInfo> ElementStateText::ReadHiddenArea(std::string_view text) {
    return Config::Instance().JsonConverter()->To<HiddenAreaStateInfo>(text);
}

std::shared_ptr<TableStateInfo> ElementStateText::ReadTable(std::string_view text) {
    return Config::Instance().JsonConverter()->To<TableStateInfo>(text);
}

}  // namespace cv
