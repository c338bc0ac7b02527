#pragma once
// The mobile shell's entry object, as the start-up chain hands control to it. The shell (a
// layer above) implements it.
#include <functional>
#include <memory>
#include <string>

namespace cv {

class IMobileAppManager;

class IMobileShell {
public:
    virtual ~IMobileShell() = default;
    // The root URL of the service's web API, ending in "/api/".
    virtual std::string ApiBaseUrl() const = 0;
    // Where the tables' content is read from: the downloaded copies on the device.
    virtual std::string ContentBaseUrl() const = 0;
    // The application's version text.
    virtual std::string AppVersion() const = 0;
    // Keeps the bridge, lets it subscribe to what it follows.
    virtual void Init(std::shared_ptr<IMobileAppManager> manager) = 0;
    // Updates the user information, then shows the intro on the first run or else the menu.
    virtual void OnReady() = 0;
    // Calls `done` once the client-configuration reply has been applied or has failed (at
    // once when that already happened); asks for it first when it was not asked yet.
    virtual void AwaitClientConfig(std::function<void()> done) = 0;
    // After a failed start, at the player's Try Again: opens the start table again (signing
    // its guest in first where that failed).
    virtual void RetryStart() = 0;
};

}  // namespace cv
