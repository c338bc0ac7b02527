#pragma once
#include <cstdint>
#include <functional>

namespace cv {
class Model;
}

namespace cv::Net {

// The connection watchdog of a played table (model modes Game and DemoGame), run on every
// model step: pumps the game connection, announces the first join, detects a lost
// connection and re-makes it for up to 20 seconds, tells after a re-join whether the table
// changed meanwhile (then the table is reloaded), and pings the web session every three
// minutes. Its findings go out as "GameConnection.State.Notification".
class ConnectionService {
public:
    static constexpr float PingThreshold = 180000.0f;
    static constexpr float TimeToReconnect = 20000.0f;

    explicit ConnectionService(Model* model);

    // The connection watch, then the session ping.
    void Update();
    // Closes the web session and the connection (the model unloads).
    void Terminate();
    // A manual retry after a loss.
    void Reconnect();
    // Forces the connection's state to Disconnected; the next step treats it as a loss.
    void Disconnect();

    // What runs after a re-join into a changed room; without one, the model reloads its table.
    void SetReloadAction(std::function<void()> reload) { _reload = std::move(reload); }
    // Replaces the web session's ping and close requests (the web API's by default).
    void SetSessionRequests(std::function<void()> ping, std::function<void()> close) {
        _pingSession = std::move(ping);
        _closeSession = std::move(close);
    }

    bool HandlingDisconnect() const { return _handleDisconnect; }
    bool ReconnectTimedOut() const { return _reconnectTimeout; }

private:
    bool IsPlayed() const;
    void UpdatePhotonConnection();
    void UpdateSession();
    void HandleDisconnect();
    void RecreateConnection();
    void CloseSession();
    void CloseConnection();

    Model* _model;
    int32_t _lastPingMilliseconds = 0;
    // Tick of the detection of the current loss; compared across the tick's wrap.
    int32_t _reconnectTimer = 0;
    bool _handleDisconnect = false;
    bool _reconnectTimeout = false;
    std::function<void()> _reload;
    std::function<void()> _pingSession;
    std::function<void()> _closeSession;
};

}  // namespace cv::Net
