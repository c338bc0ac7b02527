#pragma once
#include <cstdint>
#include <string>

#include "base/EnumNames.h"
#include "model/Model.h"
#include "service/records/DateTime.h"
#include "service/records/SeatColor.h"

namespace cv {

// The kind of a chat line: written by a player, or a notice line.
enum class ChatEntryType : int32_t { Message = 0, Notification = 10 };

// One chat line. Two lines are equal when writer, colour, text and kind are equal; the time
// takes no part.
struct Model::ChatMessage {
    std::string PlayerName;
    SeatColor PlayerColor = SeatColor::Unknown;
    std::string Text;
    // When it was written, in the device's local time.
    DateTime LocalTime;
    ChatEntryType EntryType = ChatEntryType::Message;

    ChatMessage() = default;
    ChatMessage(std::string playerName, SeatColor playerColor, std::string text, DateTime dateUtc,
                ChatEntryType entryType);

    bool Equals(const ChatMessage& other) const;
    friend bool operator==(const ChatMessage& a, const ChatMessage& b) { return a.Equals(b); }
    friend bool operator!=(const ChatMessage& a, const ChatMessage& b) { return !a.Equals(b); }
    // Name, colour and text in wrapping 32-bit arithmetic (valid within one run only).
    int32_t GetHashCode() const;
};

}  // namespace cv

CV_ENUM_NAMES(cv::ChatEntryType, Message, Notification);
