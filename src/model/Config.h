#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "model/ClientPlatformType.h"
#include "base/ILogger.h"
#include "model/PlayMode.h"

namespace cv {

class IJsonConverter;
class GameConnectionFactory;
class GameStateProviderFactory;

// The one configuration of the engine-independent core: the services it cannot create
// itself, the addresses of the outside services and the flags of the kind of client.
// Filled on the main thread at start-up, read from any thread afterwards.
class Config {
public:
    static Config& Instance();

    // Fails with "Config already initialized" once the configuration exists.
    Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The installed logger, or the empty logger while none is installed; never null.
    std::shared_ptr<ILogger> Log() const;
    void SetLog(std::shared_ptr<ILogger> logger);

    // The installed JSON service, or the not-implemented one whose calls fail; never null.
    std::shared_ptr<IJsonConverter> JsonConverter() const;
    void SetJsonConverter(std::shared_ptr<IJsonConverter> converter);

    bool IsEditor() const { return _isEditor; }
    void SetIsEditor(bool v) { _isEditor = v; }
    bool IsDebugPage() const { return _isDebugPage; }
    void SetIsDebugPage(bool v) { _isDebugPage = v; }
    bool IsMobile() const { return _isMobile; }
    void SetIsMobile(bool v) { _isMobile = v; }
    bool IsTable() const { return _isTable; }
    void SetIsTable(bool v) { _isTable = v; }
    const std::string& PhotonKey() const { return _photonKey; }
    void SetPhotonKey(std::string v) { _photonKey = std::move(v); }
    const std::string& ApiUrl() const { return _apiUrl; }
    void SetApiUrl(std::string v) { _apiUrl = std::move(v); }
    const std::string& ContentUrl() const { return _contentUrl; }
    void SetContentUrl(std::string v) { _contentUrl = std::move(v); }
    bool IsSteamBuild() const { return _isSteamBuild; }
    void SetIsSteamBuild(bool v) { _isSteamBuild = v; }
    int64_t SteamId() const { return _steamId; }
    void SetSteamId(int64_t v) { _steamId = v; }
    ClientPlatformType Platform() const { return _platform; }
    void SetPlatform(ClientPlatformType v) { _platform = v; }
    bool IsWebGl() const { return _platform == ClientPlatformType::WebGl; }
    cv::PlayMode PlayMode() const { return _playMode; }
    void SetPlayMode(cv::PlayMode v) { _playMode = v; }
    const std::string& PhotonAddress() const { return _photonAddress; }
    // An empty address never replaces a known one.
    void SetPhotonAddress(const std::string& v);
    const std::string& PhotonAppId() const { return _photonAppId; }
    void SetPhotonAppId(std::string v) { _photonAppId = std::move(v); }
    const std::string& ServerInstallation() const { return _serverInstallation; }
    void SetServerInstallation(std::string v) { _serverInstallation = std::move(v); }
    int32_t RequestTimeout() const { return _requestTimeout; }
    void SetRequestTimeout(int32_t v) { _requestTimeout = v; }
    const std::shared_ptr<GameConnectionFactory>& ConnectionFactory() const { return _connectionFactory; }
    void SetConnectionFactory(std::shared_ptr<GameConnectionFactory> v) { _connectionFactory = std::move(v); }
    const std::shared_ptr<GameStateProviderFactory>& StateProviderFactory() const { return _stateProviderFactory; }
    void SetStateProviderFactory(std::shared_ptr<GameStateProviderFactory> v) { _stateProviderFactory = std::move(v); }

    // Puts every property back to its initial value (for tests that need a fresh one).
    void ResetForTests();

private:
    mutable std::mutex _servicesLock;
    std::shared_ptr<IJsonConverter> _jsonConverter;
    bool _isEditor = false;
    bool _isDebugPage = false;
    bool _isMobile = false;
    bool _isTable = false;
    std::string _photonKey;
    std::string _apiUrl;
    std::string _contentUrl;
    bool _isSteamBuild = false;
    int64_t _steamId = 0;
    ClientPlatformType _platform = ClientPlatformType::Undefined;
    cv::PlayMode _playMode = cv::PlayMode::Online;
    std::string _photonAddress;
    std::string _photonAppId;
    std::string _serverInstallation;
    int32_t _requestTimeout = 15;
    std::shared_ptr<GameConnectionFactory> _connectionFactory;
    std::shared_ptr<GameStateProviderFactory> _stateProviderFactory;
};

}  // namespace cv
