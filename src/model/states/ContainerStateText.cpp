/*
 * Writes container and deck states as JSON text and reads them back. Both writers start from
 * ElementStateText's common fields and add their own.
 */
#include "model/states/ContainerStateText.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateText.h"
#include "model/states/StateTextReader.h"

namespace cv {

std::string ContainerStateText::WriteContainer(const ContainerStateInfo& state) {
    auto text = ElementStateText::CommonFields(state);
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.Elements = state.Elements();
    return ElementStateText::WriteFields(text);
}

std::string ContainerStateText::WriteDeck(const ContainerStateInfo& state) {
    auto text = ElementStateText::CommonFields(state);
    // Only decks carry a scale. Rounding works on a copy, so the state keeps its exact value and
    // gains no change mark.
    text.Scale = ElementStateText::Rounded(state.Scale());
    text.DeckId = state.DeckId();
    text.Seat = state.Seat();
    text.Elements = state.Elements();
    return ElementStateText::WriteFields(text);
}

std::shared_ptr<ContainerStateInfo> ContainerStateText::Read(std::string_view text) {
    return StateTextReader::Read<ContainerStateInfo>(text);
}

}  // namespace cv
