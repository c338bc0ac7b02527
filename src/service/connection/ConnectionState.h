/*
 * Names the stages of a game connection and gives the enum its text names; a new value belongs in
 * both the enum and the name list.
 */
#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The state of a game connection.
enum class ConnectionState : uint8_t {
    Uninitialized = 0,
    Connecting = 1,
    Connected = 2,
    Autheticated = 3,
    Joining = 4,
    Joined = 5,
    Leaving = 6,
    Left = 7,
    Disconnecting = 8,
    Disconnected = 9,
};

}  // namespace cv
CV_ENUM_NAMES(cv::ConnectionState, Uninitialized, Connecting, Connected, Autheticated, Joining, Joined, Leaving, Left,
              Disconnecting, Disconnected);
