#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The states of the room client. The client reaches the server in the order
// ConnectingToMasterServer, Authenticating, ConnectedToMasterServer, JoinedLobby (when it
// joins the lobby by itself), then Joining and Joined for a room; Leaving takes it back to
// the lobby, Disconnecting and Disconnected end the connection. The other states belong to
// the hosted service's name server, queue and game servers, which this client does not use;
// they are kept so that the state mapping of the game connection covers every state.
enum class RoomClientState : uint8_t {
    Uninitialized = 0,
    ConnectingToNameServer,
    ConnectedToNameServer,
    DisconnectingFromNameServer,
    Authenticating,
    Authenticated,
    ConnectingToMasterServer,
    ConnectedToMasterServer,
    DisconnectingFromMasterServer,
    Queued,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    QueuedComingFromGameServer,
    ConnectingToGameServer,
    ConnectedToGameServer,
    DisconnectingFromGameServer,
    Disconnecting,
    Disconnected,
};

// Levels of the client's own debug output.
enum class RoomDebugLevel : uint8_t { Off = 0, Error = 1, Warning = 2, Info = 3, All = 5 };

}  // namespace cv
CV_ENUM_NAMES(cv::RoomClientState, Uninitialized, ConnectingToNameServer, ConnectedToNameServer,
              DisconnectingFromNameServer, Authenticating, Authenticated, ConnectingToMasterServer,
              ConnectedToMasterServer, DisconnectingFromMasterServer, Queued, JoinedLobby, Joining, Joined, Leaving,
              QueuedComingFromGameServer, ConnectingToGameServer, ConnectedToGameServer, DisconnectingFromGameServer,
              Disconnecting, Disconnected);
CV_ENUM_NAMES(cv::RoomDebugLevel, Off, Error, Warning, Info, All);
