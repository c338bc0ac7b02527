/*
 * Holds the core's single configuration object, created on the first call of Instance. The logger
 * lives in the Log class and is only passed through, while the JSON service is kept here under a
 * lock.
 */
#include "model/Config.h"

#include "base/Log.h"
#include "base/Errors.h"
#include "service/json/NotImplementedJsonConverter.h"

namespace cv {
namespace {
Config* g_instance = nullptr;
}

Config& Config::Instance() {
    // Never deleted, so destructors of other static objects can still use it at exit. A Config
    // constructed elsewhere first would make this constructor throw.
    static Config* instance = new Config();
    return *instance;
}

Config::Config() {
    if (g_instance) throw ApplicationException("Config already initialized");
    g_instance = this;
}

std::shared_ptr<ILogger> Config::Log() const { return cv::Log::Logger(); }

void Config::SetLog(std::shared_ptr<ILogger> logger) { cv::Log::Install(std::move(logger)); }

std::shared_ptr<IJsonConverter> Config::JsonConverter() const {
    // The returned pointer is copied under the lock, so a caller keeps its converter even if
    // another is installed meanwhile.
    std::lock_guard lock(_servicesLock);
    if (_jsonConverter) return _jsonConverter;
    return NotImplementedJsonConverter::Instance();
}

void Config::SetJsonConverter(std::shared_ptr<IJsonConverter> converter) {
    std::lock_guard lock(_servicesLock);
    _jsonConverter = std::move(converter);
}

void Config::SetPhotonAddress(const std::string& v) {
    if (v.empty()) return;
    _photonAddress = v;
    Log()->Debug("<color=yellow>OnPhotonAddressChanged </color> <color=magenta>" + v + "</color>");
}

void Config::ResetForTests() {
    SetLog(nullptr);
    SetJsonConverter(nullptr);
    _isEditor = _isDebugPage = _isMobile = _isTable = _isSteamBuild = false;
    _photonKey.clear();
    _apiUrl.clear();
    _contentUrl.clear();
    _steamId = 0;
    _platform = ClientPlatformType::Undefined;
    _playMode = cv::PlayMode::Online;
    // Cleared directly, because SetPhotonAddress ignores an empty value.
    _photonAddress.clear();
    _photonAppId.clear();
    _serverInstallation.clear();
    _requestTimeout = 15;
    _connectionFactory.reset();
    _stateProviderFactory.reset();
}

}  // namespace cv
