#pragma once
// The direct reader of element-state texts beside the tree reading it stands in for: shared
// by the fuzz target StateTextReaderFuzz and the unit tests that replay its corpus and the
// fixtures. For a text and a state kind, the two must agree: a text read directly reads the
// tree's way into an equal record (every property, the change mark included, floats bit for
// bit), and the text a record writes is read directly wherever the tree reads it back.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "model/Config.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ContainerStateText.h"
#include "model/states/CounterStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/ElementStateText.h"
#include "model/states/HiddenAreaStateInfo.h"
#include "model/states/StateTextReader.h"
#include "model/states/TableStateInfo.h"
#include "service/json/JsonRecord.h"

namespace cv::fuzz {

// The state kinds, as the first byte of a fuzz input picks them.
enum class StateKind { Element, Counter, HiddenArea, Table, Container, Count };

inline const char* StateKindName(StateKind kind) {
    constexpr const char* names[] = {"element", "counter", "hidden area", "table", "container"};
    return names[static_cast<int>(kind)];
}

namespace detail {

inline bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameVector(const Vector3& a, const Vector3& b) {
    return SameFloat(a.X, b.X) && SameFloat(a.Y, b.Y) && SameFloat(a.Z, b.Z);
}

// The first property in which two records differ, or empty when they are equal.
template <class State>
std::string Difference(const State& a, const State& b) {
    if (a.HasChanges() != b.HasChanges()) return "change mark";
    if (!SameVector(a.Scale(), b.Scale())) return "Scale";
    if (!SameVector(a.Position(), b.Position())) return "Position";
    if (!SameVector(a.Rotation(), b.Rotation())) return "Rotation";
    if (a.BottomFace() != b.BottomFace()) return "BottomFace";
    if (a.DeckId() != b.DeckId()) return "DeckId";
    if (a.Seat() != b.Seat()) return "Seat";
    if (a.Locked() != b.Locked()) return "Locked";
    if (a.IsVisible() != b.IsVisible()) return "IsVisible";
    if (a.SimulatePhysics() != b.SimulatePhysics()) return "SimulatePhysics";
    if (!SameFloat(a.SimulationDeltaTime, b.SimulationDeltaTime)) return "SimulationDeltaTime";
    if constexpr (std::is_same_v<State, CounterStateInfo>) {
        if (a.CounterValue() != b.CounterValue()) return "CounterValue";
    }
    if constexpr (std::is_same_v<State, HiddenAreaStateInfo>) {
        if (a.SeatColor() != b.SeatColor()) return "SeatColor";
    }
    if constexpr (std::is_same_v<State, ContainerStateInfo>) {
        if (a.Elements() != b.Elements()) return "Elements";
    }
    return {};
}

// The tree reading: the record, null for null text, nullopt when it raises JsonParseError.
template <class State>
std::optional<std::shared_ptr<State>> TreeRead(std::string_view text) {
    try {
        return Config::Instance().JsonConverter()->To<State>(text);
    } catch (const JsonParseError&) {
        return std::nullopt;
    }
}

// Where the two readings of one text disagree: a text read directly must read the tree's way
// into an equal record.
template <class State>
std::string Disagreement(std::string_view text, bool& direct) {
    const auto read = StateTextReader::TryRead<State>(text);
    direct = read != nullptr;
    if (!read) return {};
    const auto tree = TreeRead<State>(text);
    if (!tree) return "read directly, but the tree reading raises an error";
    if (!*tree) return "read directly, but the tree reading gives null";
    if (auto differ = Difference(*read, **tree); !differ.empty()) return "differs from the tree reading in " + differ;
    return {};
}

template <class State>
std::string Compare(std::string_view text, std::string (*write)(const State&), bool& direct) {
    if (auto differ = Disagreement<State>(text, direct); !differ.empty()) return differ;
    // What a record writes is read directly, wherever the tree reads it back at all (the
    // largest floats are written as a text that reads back out of range).
    const auto tree = TreeRead<State>(text);
    if (!tree || !*tree) return {};
    const std::string written = write(**tree);
    bool again = false;
    if (auto differ = Disagreement<State>(written, again); !differ.empty()) return "the written text " + written + " " + differ;
    const auto treeAgain = TreeRead<State>(written);
    if (!again && treeAgain && *treeAgain) return "the written text " + written + " is not read directly";
    return {};
}

}  // namespace detail

// Where the direct reading and the tree reading of one text for one kind disagree; empty
// when they agree. `direct` tells whether the text was read directly.
inline std::string DirectReadDifference(StateKind kind, std::string_view text, bool& direct) {
    switch (kind) {
        case StateKind::Element: return detail::Compare<ElementStateInfo>(text, ElementStateText::Write, direct);
        case StateKind::Counter: return detail::Compare<CounterStateInfo>(text, ElementStateText::WriteCounter, direct);
        case StateKind::HiddenArea:
            return detail::Compare<HiddenAreaStateInfo>(text, ElementStateText::WriteHiddenArea, direct);
        case StateKind::Table: return detail::Compare<TableStateInfo>(text, ElementStateText::WriteTable, direct);
        case StateKind::Container: return detail::Compare<ContainerStateInfo>(text, ContainerStateText::WriteDeck, direct);
        case StateKind::Count: break;
    }
    return "no such kind";
}

}  // namespace cv::fuzz
