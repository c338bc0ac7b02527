/*
 * Turns a container's or deck's state into JSON text and back. Each writer copies the state into a
 * plain record, rounding the vectors on the way, and hands that record to the converter held by
 * Config. Reading skips these records: the text is parsed straight into a ContainerStateInfo,
 * whichever writer made it. The keys written here therefore have to stay ones that
 * ContainerStateInfo accepts.
 */
#include "model/ContainerStateText.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Config.h"
#include "model/ContainerStateInfo.h"
#include "service/JsonRecord.h"
#include "service/Vector3Extension.h"

namespace cv {

namespace {

struct ContainerText {
    uint8_t BottomFace = 0;
    bool Locked = false;
    Vector3 Position;
    Vector3 Rotation;
    std::optional<int32_t> DeckId;
    std::optional<int32_t> Seat;
    // Engaged, so an empty list is still written.
    std::optional<std::vector<int32_t>> Elements;
    CV_JSON_MEMBERS();
};

// Differs from ContainerText only by Scale, so a container's scale never reaches its text.
struct DeckText {
    uint8_t BottomFace = 0;
    bool Locked = false;
    Vector3 Position;
    Vector3 Rotation;
    Vector3 Scale;
    std::optional<int32_t> DeckId;
    std::optional<int32_t> Seat;
    std::optional<std::vector<int32_t>> Elements;
    CV_JSON_MEMBERS();
};

// The field list is separate from the struct, so a new field has to be added in both places.
CV_JSON_RECORD(ContainerText, BottomFace, Locked, Position, Rotation, DeckId, Seat, Elements)
CV_JSON_RECORD(DeckText, BottomFace, Locked, Position, Rotation, Scale, DeckId, Seat, Elements)

Vector3 Rounded(const Vector3& vector) { return Vector3Extension::OptimizeAccuracy(vector, 3); }

}  // namespace

std::string ContainerStateText::WriteContainer(const ContainerStateInfo& state) {
    ContainerText text;
    text.BottomFace = state.BottomFace();
    text.Locked = state.Locked();
    text.Position = Rounded(state.Position());
    text.Rotation = Rounded(state.Rotation());
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.Elements = state.Elements();
    return Config::Instance().JsonConverter()->From(text);
}

// Scale is rounded like the other vectors; with three decimals, 1.23456 becomes 1.235.
std::string ContainerStateText::WriteDeck(const ContainerStateInfo& state) {
    DeckText text;
    text.BottomFace = state.BottomFace();
    text.Locked = state.Locked();
    text.Position = Rounded(state.Position());
    text.Rotation = Rounded(state.Rotation());
    text.Scale = Rounded(state.Scale());
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.Elements = state.Elements();
    return Config::Instance().JsonConverter()->From(text);
}

std::shared_ptr<ContainerStateInfo> ContainerStateText::Read(std::string_view text) {
    return Config::Instance().JsonConverter()->To<ContainerStateInfo>(text);
}

}  // namespace cv
