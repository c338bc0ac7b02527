#pragma once
// The usage-analytics service, as far as the content loaders, the start-up chain and the
// in-game panels report to it. Every report but the error report does nothing until the
// analytics client is built.
#include <string>

namespace cv {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // One error report ("UrlLoader", "Failed loading bundle from CDN. Url: ...").
    virtual void SendError(const std::string& category, const std::string& message) = 0;
    // Sets up the web-analytics client.
    virtual void Initialize(const std::string& appId, const std::string& appName, const std::string& appVersion,
                            bool useHttps, bool sendExceptions, const std::string& userId) {}
    // Reports the device's system information once.
    virtual void SendSystemInfo() {}
    // A usage event of category "Health".
    virtual void SendHealth(const std::string& action, const std::string& label) {}
    // Starts (`justStarted`) or reads and reports the shared timer for a place ("App",
    // "Client", "Scene", "Party").
    virtual void GetTimer(bool justStarted, const std::string& place, const std::string& detail) {}
    // Presses of the in-game main menu and of the misc panel's icons.
    virtual void SendMainMenuExitPressed() {}
    virtual void SendMainMenuFinishGamePressed() {}
    virtual void SendmainMenuMenuHelpPressed() {}
    virtual void SendIconsHelpPressed() {}
    virtual void SendIconsSoundPressed(bool on) {}
    virtual void SendIconsFullscreenPressed(bool on) {}
};

}  // namespace cv
