/*
 * Builds chat lines from a UTC time and gives them equality and a hash based on their content.
 */
#include "model/players/ChatMessage.h"

#include <functional>

namespace cv {

Model::ChatMessage::ChatMessage(std::string playerName, SeatColor playerColor, std::string text, DateTime dateUtc,
                                ChatEntryType entryType)
    : PlayerName(std::move(playerName)),
      PlayerColor(playerColor),
      Text(std::move(text)),
      LocalTime(dateUtc.ToLocalTime()),
      EntryType(entryType) {}

bool Model::ChatMessage::Equals(const ChatMessage& other) const {
    return PlayerName == other.PlayerName && PlayerColor == other.PlayerColor && Text == other.Text &&
           EntryType == other.EntryType;
}

// The kind is left out, so a message and a notification with the same writer, colour and text
// share a hash though they are unequal. Unsigned arithmetic makes overflow wrap instead of being
// undefined.
int32_t Model::ChatMessage::GetHashCode() const {
    auto hashOf = [](const std::string& s) { return static_cast<uint32_t>(std::hash<std::string>{}(s)); };
    uint32_t hash = PlayerName.empty() ? 0u : hashOf(PlayerName);
    hash = (hash * 397u) ^ static_cast<uint32_t>(PlayerColor);
    hash = (hash * 397u) ^ (Text.empty() ? 0u : hashOf(Text));
    return static_cast<int32_t>(hash);
}

}  // namespace cv
