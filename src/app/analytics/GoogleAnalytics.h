#pragma once
// Usage reporting to the web-analytics service: start-up and loading times, system
// information, play and party figures, the use of menus, hot keys and icons, errors,
// connection health and the engine's error lines, each as a hit under an anonymous client id
// kept in the preferences. Nothing is sent before Initialize, nor ever without a tracking id.
//
// Error lines reach the service as exception hits, so nothing logged at error level may carry
// a session token, a password or a request body; diagnostic lines are debug lines written
// for the local log only (Log::Local) and never reach it, this service's own included.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/IAnalytics.h"
#include "engine/runtime/EngineLogMessages.h"
#include "platform/compose/Signal.h"
#include "service/records/DateTime.h"
#include "service/web/IApiRetryAnalytics.h"

namespace cv {

class IAnalyticsClient;
class IConfig;
class ILocalSettingsProvider;
class Model;
class VoiceReleasedSignal;

class GoogleAnalytics final : public IAnalytics,
                              public IApiRetryAnalytics,
                              public std::enable_shared_from_this<GoogleAnalytics> {
public:
    static constexpr const char* GameCategory = "Game";
    static constexpr const char* MainMenuCategory = "MainMenu";
    static constexpr const char* HotkeysCategory = "Hotkeys";
    static constexpr const char* LoadingCategory = "Loading";
    static constexpr const char* SystemInfoCategory = "SystemInfo";
    static constexpr const char* SeatsContextMenuCategory = "SeatsContextMenu";
    static constexpr const char* GlobalContextMenuCategory = "GlobalContextMenu";
    static constexpr const char* IconsCategory = "Icons";
    static constexpr const char* ErrorsCategory = "Errors";
    static constexpr const char* HealthCategory = "Health";
    // The preference that keeps the anonymous client id.
    static constexpr const char* ClientIdKey = "GoogleUniversalAnalytics_clientID";

    // The deployment's host of the service comes from the configuration; the preferences keep
    // the client id (none: a new id on every run). The model and the voice signal may be none.
    GoogleAnalytics(std::shared_ptr<IConfig> config, Model* domainModel, std::shared_ptr<VoiceReleasedSignal> voiceReleased,
                    std::shared_ptr<ILocalSettingsProvider> preferences, std::shared_ptr<IAnalyticsClient> client);
    ~GoogleAnalytics() override;
    GoogleAnalytics(const GoogleAnalytics&) = delete;
    GoogleAnalytics& operator=(const GoogleAnalytics&) = delete;

    // The service that was initialised last, for callers without injection; none before.
    static std::shared_ptr<GoogleAnalytics> Instance();

    bool IsInitialized() const { return _isInitialized; }
    // The last measured span of the timer.
    TimeSpan Timer() const { return _timer; }

    void GetTimer(bool justStarted, const std::string& place, const std::string& detail) override;
    void Initialize(const std::string& appId, const std::string& appName, const std::string& appVersion, bool useHttps,
                    bool sendExceptions, const std::string& userId) override;
    void SendSystemInfo() override;
    void SendGameMode(const std::string& stepName) override;
    void SendGamePageView(const std::string& gameName) override;
    void SendGameStartDownload(const std::string& gameName) override;
    void SendGameDownloaded(const std::string& gameName) override;
    void SendPlayMode(const std::string& playMode) override;
    void SendGameStart(const std::string& setupName) override;
    void SendGameContinue(const std::string& setupName) override;
    void SendGameRestart(const std::string& setupName) override;
    void SendActivateGame(const std::string& setup) override;
    void SendQualitySettings(int32_t quality, bool automatic) override;
    void SendAppLoadingTiming(TimeSpan time) override;
    void SendBundleLoadingTiming(TimeSpan time) override;
    void SendInitSceneTiming(TimeSpan time) override;
    void SendMainMenuExitPressed() override;
    void SendMainMenuFinishGamePressed() override;
    void SendmainMenuMenuHelpPressed() override;
    void SendHotkeyFullHelpPressed() override;
    void SendHotkeyUIHelpPressed(bool asTooltip) override;
    void SendHotkeyElementHelpPressed() override;
    void SendContextMenuChangeColorPressed() override;
    void SendContextMenuRemovePressed() override;
    void SendContextMenuAddPressed() override;
    void SendContextMenuShuffleSeatsPressed() override;
    void SendContextMenuShufflePlayersPressed() override;
    void SendContextMenuInterfacePressed(bool visible) override;
    void SendContextMenuHelp() override;
    void SendIconsHelpPressed() override;
    void SendIconsSoundPressed(bool on) override;
    void SendIconsFullscreenPressed(bool on) override;
    void SendError(const std::string& category, const std::string& details) override;
    void SendHealth(const std::string& action, const std::string& label) override;
    void SendRetrySuccess(const std::string& label) override;
    void SendRetryFailure(const std::string& label) override;

private:
    void SendEvent(const std::string& category, const std::string& action,
                   const std::optional<std::string>& label = std::nullopt, int64_t value = -1);
    void SendTiming(const std::string& category, const std::string& variable, TimeSpan time,
                    const std::optional<std::string>& label = std::nullopt);
    void SendPartyTime(const std::string& detail);
    void OnLogMessage(const std::string& text, const std::string& stackTrace, LogType type);
    void OnVoiceReleased();
    bool Sends() const;
    std::string ClientId();
    std::string LoadingCategoryOfPlatform() const;

    std::shared_ptr<IConfig> _config;
    Model* _domainModel;
    std::shared_ptr<VoiceReleasedSignal> _voiceReleasedSignal;
    std::shared_ptr<ILocalSettingsProvider> _preferences;
    std::shared_ptr<IAnalyticsClient> _analyticsClient;

    bool _isInitialized = false;
    // A tracking id was given.
    bool _initialized = false;
    DateTime _timerDateTime;
    TimeSpan _timer{0};
    std::string _lastGameTitle;
    std::string _prevExceptionLogString;
    std::string _prevExceptionStrackTrace;
    std::optional<int32_t> _logListener;
    std::optional<ListenerId> _voiceListener;
};

}  // namespace cv
