#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace cv {

class ContainerStateInfo;

// The state texts of containers and decks: compact JSON objects with the keys BottomFace,
// Locked, Position, Rotation, (Scale for a deck,) DeckId, Seat and Elements, in that order.
// Defaults are left out except "Elements", which is written even when empty; vectors are
// rounded to three decimals on copies.
class ContainerStateText {
public:
    static std::string WriteContainer(const ContainerStateInfo& state);
    static std::string WriteDeck(const ContainerStateInfo& state);
    // Null for empty, blank or "null" text; JsonParseError for malformed text or a value of
    // the wrong type. The record has no observer.
    static std::shared_ptr<ContainerStateInfo> Read(std::string_view text);
};

}  // namespace cv
