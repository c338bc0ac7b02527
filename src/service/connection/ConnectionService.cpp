/*
 * Keeps a played model connected and its web session alive. Each Update pumps the game connection
 * and compares its state before and after; on a loss it builds new connections until one joins or
 * the time runs out. _handleDisconnect marks a loss still being dealt with and _reconnectTimeout
 * that the attempts were given up; joining clears both. Update also pings the session at
 * intervals, and Terminate closes the session before the connection.
 */
#include "service/connection/ConnectionService.h"

#include <exception>

#include "model/Config.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/Utils.h"
#include "service/web/ApiExtension.h"
#include "service/web/IWebClient.h"
#include "service/connection/GameConnection.h"
#include "service/connection/GameConnectionFactory.h"

namespace cv::Net {

namespace {
void Notify(Model::ConnectionNotification notification) {
    EventManager::Instance().Raise(std::make_shared<Model::Events::ConnectionStateNotificationEvent>(notification));
}
}  // namespace

ConnectionService::ConnectionService(Model* model) : _model(model) {
    // No handler is attached: the answers are not read.
    _pingSession = [] {
        if (auto client = ApiExtension::PingSession()) client->Execute();
    };
    _closeSession = [] {
        if (auto client = ApiExtension::CloseSession()) client->Execute();
    };
}

// Also false without a model, so code behind this test can use _model directly.
bool ConnectionService::IsPlayed() const {
    return _model && (_model->Mode() == ModelMode::Game || _model->Mode() == ModelMode::DemoGame);
}

void ConnectionService::Update() {
    UpdatePhotonConnection();
    UpdateSession();
}

void ConnectionService::UpdatePhotonConnection() {
    if (!IsPlayed() || !_model->Connection()) return;
    // This copy keeps the connection alive during Service(), even if a handler replaces it in the
    // model.
    std::shared_ptr<GameConnection> connection = _model->Connection();
    // Taken before the pump, so that a join completed inside Service() shows up as a change and is
    // announced once.
    const ConnectionState before = connection->State();
    connection->Service();
    // A message handled in the pump may have replaced the connection.
    connection = _model->Connection();
    if (!connection) return;
    const ConnectionState after = connection->State();

    if (after == ConnectionState::Joined) {
        // Tells a rejoin from a first join. Only a changed room state costs a reload; otherwise
        // the lite notice is enough.
        if (_handleDisconnect) {
            if (connection->IsRoomStateChanged()) {
                Notify(Model::ConnectionNotification::Reconnected);
                if (_reload) _reload();
                else _model->Reload();
            } else {
                Notify(Model::ConnectionNotification::ReconnectedLite);
            }
        } else if (before != ConnectionState::Joined) {
            Notify(Model::ConnectionNotification::Connected);
        }
        _handleDisconnect = false;
        _reconnectTimeout = false;
    } else if (after == ConnectionState::Disconnected && !_reconnectTimeout) {
        Config::Instance().Log()->DebugFormat("<color=magenta>Client disconnected</color>");
        const int32_t now = Utils::CurrentMilliseconds();
        // The first step after a loss starts the clock and tries at once. Later steps try again
        // whenever the state is still Disconnected, until the time is up; _reconnectTimeout then
        // shuts this branch, so ReconnectFailed is raised once.
        if (!_handleDisconnect) {
            HandleDisconnect();
            RecreateConnection();
        } else if (Utils::ElapsedMilliseconds(_reconnectTimer, now) >= static_cast<int32_t>(TimeToReconnect)) {
            _reconnectTimeout = true;
            Notify(Model::ConnectionNotification::ReconnectFailed);
        } else {
            RecreateConnection();
        }
    }
}

void ConnectionService::HandleDisconnect() {
    if (!_model) return;
    Notify(Model::ConnectionNotification::Disconnected);
    const auto& current = _model->CurrentPlayer();
    const auto players = _model->Players();
    if (current && players.size() > 1) {
        bool otherOnline = false;
        for (const auto& p : players)
            if (p != current && p->IsOnline()) otherOnline = true;
        // Someone else takes over as master while this client is away.
        if (otherOnline) current->SetIsMaster(false);
    }
    _handleDisconnect = true;
    // Set here and not in RecreateConnection, so repeated attempts do not push back the deadline.
    _reconnectTimer = Utils::CurrentMilliseconds();
}

// Uses _model without a test, so callers must have checked it.
void ConnectionService::RecreateConnection() {
    Config::Instance().Log()->Debug("RecreateConnection ");
    try {
        if (auto old = _model->Connection()) old->Dispose();
        // A missing factory counts as the base one, as on the load path: never leave the
        // disposed connection in place.
        auto factory = Config::Instance().ConnectionFactory();
        if (!factory) factory = std::make_shared<GameConnectionFactory>();
        _model->SetConnection(factory->Create(_model));
        if (auto connection = _model->Connection()) connection->Start();
    } catch (const std::exception& e) {
        // The next step tries again while the 20 seconds last.
        Log::Error("The game connection could not be made again", e);
    }
}

void ConnectionService::UpdateSession() {
    if (!IsPlayed()) return;
    const int32_t now = Utils::CurrentMilliseconds();
    // The added 1 means the threshold itself is not enough: with a threshold of 1000, the ping
    // goes out at 1001 elapsed.
    if (Utils::ElapsedMilliseconds(_lastPingMilliseconds, now) < static_cast<int32_t>(PingThreshold) + 1) return;
    // Stored ahead of the player check and the ping, so a missing player or a failed ping waits a
    // full interval instead of being retried on each Update.
    _lastPingMilliseconds = now;
    const auto& current = _model->CurrentPlayer();
    if (!current || current->Id() <= 0 || !_pingSession) return;
    try {
        _pingSession();
    } catch (const std::exception&) {
        // Fire and forget: the answer is not read, a request that cannot start is dropped.
    }
}

void ConnectionService::Terminate() {
    CloseSession();
    Config::Instance().Log()->Debug(">>>>>>> About to close Connection...");
    CloseConnection();
}

void ConnectionService::CloseSession() {
    if (!IsPlayed()) return;
    const auto& current = _model->CurrentPlayer();
    if (!current || current->Id() <= 0 || !_closeSession) return;
    // An exception stops here so that Terminate still goes on to close the connection.
    try {
        _closeSession();
    } catch (const std::exception&) {
    }
}

void ConnectionService::CloseConnection() {
    if (!_model || !_model->Connection()) return;
    _model->Connection()->Dispose();
    // With no connection in the model, later updates return early and do not take the disposed one
    // for a loss.
    _model->SetConnection(nullptr);
}

void ConnectionService::Reconnect() {
    if (!_model || !_model->Connection() || _model->Connection()->State() != ConnectionState::Disconnected) return;
    // Reopens the branch that a timeout had shut. HandleDisconnect then raises Disconnected again
    // and restarts the clock, which gives a full new period of attempts.
    _reconnectTimeout = false;
    HandleDisconnect();
    RecreateConnection();
}

void ConnectionService::Disconnect() {
    // Changes only the state and keeps the connection in the model. If it is still Disconnected
    // after the next pump, a played model treats this as a loss and starts reconnecting.
    if (_model && _model->Connection()) _model->Connection()->SetState(ConnectionState::Disconnected);
}

}  // namespace cv::Net
