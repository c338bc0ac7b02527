#pragma once
// The keys of a room message's parameter table. Keys travel as bytes: a receiver looks a key
// up as a byte, so a value a peer stored under a key of another width is not found.
#include <cstdint>

namespace cv {

struct ParameterCode {
    static constexpr uint8_t Element = 10;
    static constexpr uint8_t Player = 20;
    static constexpr uint8_t RequestingPlayer = 21;
    static constexpr uint8_t ResolvedByMaster = 22;
    static constexpr uint8_t AcceptedByMaster = 23;
    static constexpr uint8_t Value = 25;
    static constexpr uint8_t Position = 30;
    static constexpr uint8_t Rotation = 40;
    static constexpr uint8_t Scale = 45;
    static constexpr uint8_t BottomFace = 50;
    static constexpr uint8_t Locked = 51;
    static constexpr uint8_t DeckElements = 60;
    static constexpr uint8_t Visibility = 65;
    static constexpr uint8_t Color = 67;
    static constexpr uint8_t Login = 68;
    static constexpr uint8_t CustomFlag = 69;
    static constexpr uint8_t GameElementId = 70;
    static constexpr uint8_t GameElementType = 71;
    static constexpr uint8_t CustomSounds = 72;
    static constexpr uint8_t GameTableId = 80;
    static constexpr uint8_t Seats = 85;
    static constexpr uint8_t Status = 90;
    static constexpr uint8_t Id = 91;
    static constexpr uint8_t Type = 92;
    static constexpr uint8_t Timestamp = 100;
    static constexpr uint8_t Text = 110;
    static constexpr uint8_t CustomString = 200;
};

}  // namespace cv
