#pragma once
// The usage-reporting service: start-up and loading times, system information, play and
// party figures, the use of menus, hot keys and icons, errors and connection health. Every
// report but the error report does nothing in an implementation that does not override it.
#include <cstdint>
#include <string>

#include "base/TimeSpan.h"

namespace cv {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Starts (`justStarted`) or reads and reports the one shared timer for a place ("App",
    // "Client", "Scene", "Party").
    virtual void GetTimer(bool justStarted, const std::string& place, const std::string& detail) {}
    // Sets up the web-analytics client; only the first call counts.
    virtual void Initialize(const std::string& appId, const std::string& appName, const std::string& appVersion,
                            bool useHttps, bool sendExceptions, const std::string& userId) {}
    // Reports the device's system information.
    virtual void SendSystemInfo() {}
    virtual void SendGameMode(const std::string& stepName) {}
    virtual void SendGamePageView(const std::string& gameName) {}
    virtual void SendGameStartDownload(const std::string& gameName) {}
    virtual void SendGameDownloaded(const std::string& gameName) {}
    virtual void SendPlayMode(const std::string& playMode) {}
    virtual void SendGameStart(const std::string& setupName) {}
    virtual void SendGameContinue(const std::string& setupName) {}
    virtual void SendGameRestart(const std::string& setupName) {}
    virtual void SendActivateGame(const std::string& setup) {}
    virtual void SendQualitySettings(int32_t quality, bool automatic) {}
    virtual void SendAppLoadingTiming(TimeSpan time) {}
    virtual void SendBundleLoadingTiming(TimeSpan time) {}
    virtual void SendInitSceneTiming(TimeSpan time) {}
    virtual void SendMainMenuExitPressed() {}
    virtual void SendMainMenuFinishGamePressed() {}
    virtual void SendmainMenuMenuHelpPressed() {}
    virtual void SendHotkeyFullHelpPressed() {}
    virtual void SendHotkeyUIHelpPressed(bool asTooltip) {}
    virtual void SendHotkeyElementHelpPressed() {}
    virtual void SendContextMenuChangeColorPressed() {}
    virtual void SendContextMenuRemovePressed() {}
    virtual void SendContextMenuAddPressed() {}
    virtual void SendContextMenuShuffleSeatsPressed() {}
    virtual void SendContextMenuShufflePlayersPressed() {}
    virtual void SendContextMenuInterfacePressed(bool visible) {}
    virtual void SendContextMenuHelp() {}
    virtual void SendIconsHelpPressed() {}
    virtual void SendIconsSoundPressed(bool on) {}
    virtual void SendIconsFullscreenPressed(bool on) {}
    // One error report ("UrlLoader", "Failed loading bundle from CDN. Url: ...").
    virtual void SendError(const std::string& category, const std::string& message) = 0;
    // A usage event of category "Health".
    virtual void SendHealth(const std::string& action, const std::string& label) {}
};

}  // namespace cv
