/*
 * Converts element states to compact JSON texts and back. Each writer fills a Fields record with
 * what its kind of text carries and passes it to WriteFields; the readers leave parsing to
 * StateTextReader and differ only in the state type they create.
 */
#include "model/states/ElementStateText.h"

#include <cstdint>
#include <optional>

#include "model/Config.h"
#include "model/states/CounterStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/HiddenAreaStateInfo.h"
#include "model/states/StateTextReader.h"
#include "model/states/TableStateInfo.h"
#include "service/json/JsonRecord.h"
#include "service/records/Vector3Extension.h"

namespace cv {

// The keys are written in the order of this list, so moving a name changes the texts.
CV_JSON_RECORD(ElementStateText::Fields, BottomFace, Locked, Position, Rotation, Scale, DeckId, Seat, Elements,
               IsVisible, SeatColor, CounterValue)

Vector3 ElementStateText::Rounded(const Vector3& vector) { return Vector3Extension::OptimizeAccuracy(vector, 3); }

// Supplies what the writers share, with position and rotation as rounded copies. Scale, deck and
// seat are left to the callers, since not every kind writes them.
ElementStateText::Fields ElementStateText::CommonFields(const ElementStateInfo& state) {
    Fields text;
    text.BottomFace = state.BottomFace();
    text.Locked = state.Locked();
    text.Position = Rounded(state.Position());
    text.Rotation = Rounded(state.Rotation());
    return text;
}

std::string ElementStateText::WriteFields(const Fields& fields) { return Config::Instance().JsonConverter()->From(fields); }

std::string ElementStateText::Write(const ElementStateInfo& state) {
    Fields text = CommonFields(state);
    text.Scale = Rounded(state.Scale());
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.IsVisible = state.IsVisible();
    return WriteFields(text);
}

std::string ElementStateText::WriteCounter(const CounterStateInfo& state) {
    Fields text = CommonFields(state);
    // CommonFields has just copied the state's face, so it is set back to 0, the default that the
    // text leaves out.
    text.BottomFace = 0;  // a counter's text has no bottom face
    text.CounterValue = state.CounterValue();
    return WriteFields(text);
}

std::string ElementStateText::WriteHiddenArea(const HiddenAreaStateInfo& state) {
    Fields text = CommonFields(state);
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.SeatColor = state.SeatColor();
    return WriteFields(text);
}

std::string ElementStateText::WriteTable(const TableStateInfo& state) {
    Fields text = CommonFields(state);
    // Unlike in Write, the scale goes out as stored, without rounding.
    text.Scale = state.Scale();
    return WriteFields(text);
}

std::shared_ptr<ElementStateInfo> ElementStateText::Read(std::string_view text) {
    return StateTextReader::Read<ElementStateInfo>(text);
}

// The type chosen decides which extra key is understood: CounterValue is read by CounterStateInfo,
// whereas a plain ElementStateInfo does not know it.
std::shared_ptr<CounterStateInfo> ElementStateText::ReadCounter(std::string_view text) {
    return StateTextReader::Read<CounterStateInfo>(text);
}

std::shared_ptr<HiddenAreaStateInfo> ElementStateText::ReadHiddenArea(std::string_view text) {
    return StateTextReader::Read<HiddenAreaStateInfo>(text);
}

std::shared_ptr<TableStateInfo> ElementStateText::ReadTable(std::string_view text) {
    return StateTextReader::Read<TableStateInfo>(text);
}

}  // namespace cv
