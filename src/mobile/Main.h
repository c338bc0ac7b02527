#pragma once
// The mobile shell's entry object, in its least form: its statics, its start (the bridge to
// the table), its first screen and the client-configuration request. Its screens (catalogs,
// game pages, online tables, account) are not here: in place of the player's choice from
// the menu, the shell opens the start table it was given, as a hot-seat game or online (a
// guest signed in under the given name first, unless a user is signed in already).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/IMobileShell.h"

namespace cv {

class ClientReadyToStartSignal;
class ClientStartLoginSignal;
class GetServerAction;
class ICredentialStore;
class IWebClient;
class IPreferenceStore;
class IRoutineRunner;
class MobileAppManager;
class SessionService;
class StartFailedSignal;
namespace mvcs {
class Config;
}

class Main : public IMobileShell {
public:
    // The root URL of the service's web API, ending in "/api/".
    static std::string ApiUrl;
    // The application's version text.
    static std::string Version;
    // The application's persistent data path followed by "/persistant/".
    static std::string LocalPersistantPath();
    static std::string LocalPrefixUrl() { return ""; }

    // The table to open once the shell is ready.
    struct StartTable {
        int64_t ContentId = 0;
        int32_t Players = 2;
        // Where the table's content is read from while the shell cannot download it yet:
        // a content host's URL; empty for the shell's own device folder.
        std::string ContentHost;
        // Online: the table of that id at the web service, joined in its room.
        bool Online = false;
        // The display name of the guest account an online start signs in.
        std::string GuestName = "Guest";
    };

    Main(std::shared_ptr<mvcs::Config> config, std::shared_ptr<IPreferenceStore> preferences,
         std::optional<StartTable> startTable);
    // A client-configuration request still out is given up: its handlers name this object.
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    std::string ApiBaseUrl() const override { return ApiUrl; }
    std::string ContentBaseUrl() const override;
    std::string AppVersion() const override { return Version; }
    void Init(std::shared_ptr<IMobileAppManager> manager) override;
    void OnReady() override;
    void AwaitClientConfig(std::function<void()> done) override;

    // Applies one client-configuration reply: a JSON object of texts; keys are compared in
    // lower case. False (logged) when the text is no such object.
    bool ApplyClientConfig(const std::string& text);

    const std::shared_ptr<MobileAppManager>& AppManager() const { return _mobileAppManager; }

    // With these, the start table opens on the frame after the client is ready to start, so
    // the client mode's start has subscribed the event processors to what its load reports.
    // Without them it opens when the shell is ready.
    void SetClientReady(std::shared_ptr<ClientReadyToStartSignal> clientReady, std::shared_ptr<IRoutineRunner> runner);
    // The log-in sequence and its outcome, which an online start signs its guest in with, and
    // the credential store that keeps the device's guest login (looked up when the guest signs
    // in: the store is bound after the shell). The kept login signs in again, so a restarted
    // client is the same player, at its seat with its hand; a new guest is registered only
    // when there is none or the service refuses it.
    // Where a failed start is told to the player (the alert); without it, only the log has it.
    void SetStartFailed(std::shared_ptr<StartFailedSignal> startFailed) { _startFailed = std::move(startFailed); }
    void RetryStart() override;
    using CredentialsLookup = std::function<std::shared_ptr<ICredentialStore>()>;
    void SetSession(std::shared_ptr<SessionService> session, std::shared_ptr<ClientStartLoginSignal> startLogin,
                    CredentialsLookup credentials = {});

private:
    void LoadStartTable();
    void LoadOnlineTable();
    // Registers a guest under the start table's name and signs it in; the table loads once
    // the signed-in user has been read.
    void SignInGuest();
    void RegisterGuest();
    void SignInAs(const std::string& login, bool registered);
    void GuestSignedIn();
    void GuestSignInFailed(const std::string& why);
    void RemoveSessionListeners();
    void GetServerAction();
    void ClientConfigDone();

    std::shared_ptr<mvcs::Config> _config;
    std::shared_ptr<IPreferenceStore> _preferences;
    std::optional<StartTable> _startTable;
    std::shared_ptr<MobileAppManager> _mobileAppManager;
    std::unique_ptr<cv::GetServerAction> _serverAction;
    bool _clientConfigAsked = false;
    bool _clientConfigDone = false;
    std::vector<std::function<void()>> _clientConfigWaiters;
    std::shared_ptr<ClientReadyToStartSignal> _clientReady;
    std::shared_ptr<IRoutineRunner> _routineRunner;
    std::shared_ptr<SessionService> _session;
    std::shared_ptr<ClientStartLoginSignal> _startLogin;
    CredentialsLookup _credentials;
    std::shared_ptr<StartFailedSignal> _startFailed;
    std::shared_ptr<IWebClient> _guestRequest;
    uint64_t _loginSuccess = 0;
    uint64_t _loginFail = 0;
    // Held weakly by the deferred start-table load: it does nothing once the shell is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cv
