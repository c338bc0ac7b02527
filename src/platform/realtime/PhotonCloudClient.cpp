/*
 * Links the room client's callbacks to the connection that owns it. A state change is translated
 * by MapState and passed to the connection, which may start joining the room in response. An event
 * goes through the connection's current strategy, before and after the client's own handling.
 * Without a connection, both state changes and events are dropped.
 */
#include "platform/realtime/PhotonCloudClient.h"

#include "model/Config.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/PlatformConsole.h"
#include "platform/realtime/PhotonConnection.h"
#include "platform/realtime/PhotonEventsStrategy.h"

namespace cv {

PhotonCloudClient::PhotonCloudClient(Model* model, PhotonConnection* game, const std::string& address)
    : PhotonClient(address, Config::Instance().PhotonAppId(), AppVersion), _game(game), _model(model) {
    Config::Instance().Log()->Debug("<color=magenta>PhotonCloudClient </color>" + address);
    AddStateChangedHandler([this](RoomClientState state) { OnStateChanged(state); });
}

std::optional<ConnectionState> PhotonCloudClient::MapState(RoomClientState state) {
    switch (state) {
        case RoomClientState::Uninitialized: return ConnectionState::Uninitialized;
        case RoomClientState::ConnectingToGameServer:
        case RoomClientState::ConnectingToMasterServer: return ConnectionState::Connecting;
        case RoomClientState::ConnectedToGameServer: return ConnectionState::Connected;
        // Both states give the same value, and PhotonConnection::SetState ignores a repeat, so
        // moving straight from one to the other runs the join action only once.
        case RoomClientState::Authenticated:
        case RoomClientState::ConnectedToMasterServer: return ConnectionState::Autheticated;
        case RoomClientState::Joining: return ConnectionState::Joining;
        case RoomClientState::Joined: return ConnectionState::Joined;
        case RoomClientState::Leaving: return ConnectionState::Leaving;
        case RoomClientState::DisconnectingFromMasterServer:
        case RoomClientState::DisconnectingFromGameServer:
        case RoomClientState::Disconnecting: return ConnectionState::Disconnecting;
        case RoomClientState::Disconnected: return ConnectionState::Disconnected;
        // These intermediate states give no value, so the connection keeps the state it had
        // before.
        case RoomClientState::Queued:
        case RoomClientState::JoinedLobby:
        case RoomClientState::QueuedComingFromGameServer:
        case RoomClientState::ConnectingToNameServer:
        case RoomClientState::ConnectedToNameServer:
        case RoomClientState::DisconnectingFromNameServer:
        case RoomClientState::Authenticating: return std::nullopt;
    }
    // Reached only by a value outside the cases above. With no default label, the compiler can
    // warn when a new state is left unmapped.
    return std::nullopt;
}

void PhotonCloudClient::OnStateChanged(RoomClientState state) {
    PlatformConsole::Log("!!!!!! <color=red>OnStateChanged </color>" + EnumName(state));
    auto mapped = MapState(state);
    if (!mapped || !_game) return;
    // For Autheticated this call runs the connection's join action before it returns.
    _game->SetState(*mapped);
    if (*mapped == ConnectionState::Joined && _model && _model->CurrentPlayer())
        _model->CurrentPlayer()->SetStatus(PlayerStatus::Online);
}

void PhotonCloudClient::OnEvent(const RoomEvent& e) {
    if (!_game) return;
    // The local copy of the shared pointer keeps the strategy alive even if a handler replaces it
    // during the call. A false result skips HandleEvent, but OnPostEvent still runs.
    if (auto strategy = _game->Strategy(); strategy && strategy->OnPreEvent(this, e)) HandleEvent(e);
    // Read again, because handling the event may have switched the strategy.
    if (auto strategy = _game->Strategy()) strategy->OnPostEvent(this, e);
}

void PhotonCloudClient::DebugReturn(RoomDebugLevel level, const std::string& message) {
    switch (level) {
        case RoomDebugLevel::Error: Config::Instance().Log()->Error(message); return;
        case RoomDebugLevel::Warning: Config::Instance().Log()->Warn(message); return;
        case RoomDebugLevel::Info: Config::Instance().Log()->Info(message); return;
        default: PhotonClient::DebugReturn(level, message); return;
    }
}

}  // namespace cv
