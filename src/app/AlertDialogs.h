#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The kinds of alert; each fixes the buttons and the message the alert dialog shows.
enum class AlertDialogs : int32_t {
    Undefined = 0,
    RemoveNElements = 1,
    ClientReconnecting = 2,
    ClientReconnectFailed = 3,
    ClientApiReconnectFailed = 4,
    HostTransfer = 5,
    KickPlayer = 6,
    LeaveGame = 7,
    FinishGame = 8,
    LeaveSetup = 9,
    SessionLimitsAchieved = 10,
    ResetGame = 11,
    AbandonGame = 12,
    // The start failed: the context is what failed; Try Again or Exit.
    StartFailed = 13,
};

}  // namespace cv

CV_ENUM_NAMES(cv::AlertDialogs, Undefined, RemoveNElements, ClientReconnecting, ClientReconnectFailed,
              ClientApiReconnectFailed, HostTransfer, KickPlayer, LeaveGame, FinishGame, LeaveSetup, SessionLimitsAchieved,
              ResetGame, AbandonGame, StartFailed);
