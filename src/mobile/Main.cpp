#include "mobile/Main.h"

#include <nlohmann/json.hpp>

#include "app/mvcs/Config.h"
#include "app/session/Credentials.h"
#include "app/session/LoginData.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "base/CaseFolding.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "engine/content/ContentFolders.h"
#include "mobile/GetServerAction.h"
#include "mobile/MobileAppManager.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/json/JsonRecord.h"
#include "service/web/ApiExtension.h"
#include "service/web/IPreferenceStore.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientResult.h"

namespace cv {

namespace {

Routine NextFrameThen(std::function<void()> then) {
    co_yield Wait::NextFrame();
    then();
}

struct GuestLoginReply {
    std::string Login;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(GuestLoginReply, Login)

}  // namespace

std::string Main::ApiUrl = "https://api.corvana.example/api/";
std::string Main::Version = "1.0";

std::string Main::LocalPersistantPath() { return ContentFolders::PersistentDataPath() + "/persistant/"; }

Main::Main(std::shared_ptr<mvcs::Config> config, std::shared_ptr<IPreferenceStore> preferences,
           std::optional<StartTable> startTable)
    : _config(std::move(config)), _preferences(std::move(preferences)), _startTable(std::move(startTable)) {}

// The configuration request, if still out, goes with its action; a guest's registration
// goes with its client, whose handlers hold this object only weakly.
Main::~Main() { RemoveSessionListeners(); }

std::string Main::ContentBaseUrl() const {
    if (_startTable && !_startTable->ContentHost.empty()) return _startTable->ContentHost;
    return LocalPrefixUrl() + LocalPersistantPath();
}

void Main::Init(std::shared_ptr<IMobileAppManager> manager) {
    _mobileAppManager = std::dynamic_pointer_cast<MobileAppManager>(manager);
    if (manager) manager->Init();
}

void Main::OnReady() {
    // The shell's user manager comes with its account screens: the user is the one the
    // session step reads, so the update completes at once.
    const bool authorized = Model::Instance().CurrentPlayer()->Id() > 0;
    Log::Info(std::string("User authorized: ") + (authorized ? "True" : "False"));
    if (_preferences && !_preferences->HasKey("intro")) {
        _preferences->SetString("intro", "1");
        Log::Info("Show intro");
    } else {
        Log::Info("Show menu");
    }
    if (!_startTable || !_mobileAppManager) return;
    if (!_clientReady || !_routineRunner) return LoadStartTable();
    // The client mode is configured after this step; its start command runs on the same
    // dispatch as this listener, which was added first, so the load waits a frame.
    std::weak_ptr<bool> alive = _alive;
    _clientReady->AddOnce([this, alive] {
        if (!alive.lock()) return;
        _routineRunner->StartCoroutine(NextFrameThen([this, alive] {
            if (alive.lock()) LoadStartTable();
        }));
    });
}

void Main::SetClientReady(std::shared_ptr<ClientReadyToStartSignal> clientReady, std::shared_ptr<IRoutineRunner> runner) {
    _clientReady = std::move(clientReady);
    _routineRunner = std::move(runner);
}

void Main::SetSession(std::shared_ptr<SessionService> session, std::shared_ptr<ClientStartLoginSignal> startLogin) {
    _session = std::move(session);
    _startLogin = std::move(startLogin);
}

void Main::LoadStartTable() {
    if (_startTable->Online) {
        // The local player of an online table is the signed-in user.
        if (Model::Instance().CurrentPlayer()->Id() > 0) return LoadOnlineTable();
        return SignInGuest();
    }
    // A local game's save carries the application's version and the number of players. The
    // saved game continues (a new one is dealt when there is none): the player asks for a new
    // game at the table, with the main menu's reset.
    const std::string saveVersion = Version + ".0." + std::to_string(_startTable->Players);
    _mobileAppManager->LoadSetup(saveVersion, _startTable->ContentId, _startTable->Players, false, false);
}

void Main::LoadOnlineTable() {
    Log::Info("Opening online table {0}", _startTable->ContentId);
    _mobileAppManager->LoadSetup(Version, _startTable->ContentId, _startTable->Players, true, false);
}

void Main::SignInGuest() {
    if (!_session || !_startLogin) return GuestSignInFailed("no log-in sequence");
    Log::Info("Signing in a guest: " + _startTable->GuestName);
    _guestRequest = ApiExtension::CreateDemoLogin(_startTable->GuestName);
    std::weak_ptr<bool> alive = _alive;
    _guestRequest->AddOnComplete([this, alive](IWebClient& client) {
        if (!alive.lock()) return;
        std::shared_ptr<GuestLoginReply> reply;
        try {
            reply = client.Result<GuestLoginReply>();
        } catch (const std::exception&) {
            // An unreadable reply counts as one without a login.
        }
        _guestRequest.reset();
        if (!reply || reply->Login.empty()) return GuestSignInFailed("the registration gave no login");
        RemoveSessionListeners();
        _loginSuccess = _session->OnLoginSuccess->AddListener([this, alive] {
            if (alive.lock()) GuestSignedIn();
        });
        _loginFail = _session->OnLoginFail->AddListener([this, alive](const std::shared_ptr<const std::exception>& error) {
            if (alive.lock()) GuestSignInFailed(error ? error->what() : "the log-in failed");
        });
        _startLogin->Dispatch(LoginData::Of(reply->Login, Credentials::GuestPassword(reply->Login)));
    });
    _guestRequest->AddOnError([this, alive](IWebClient& client) {
        if (!alive.lock()) return;
        const auto error = client.Error();
        _guestRequest.reset();
        GuestSignInFailed(error ? error->what() : "the registration failed");
    });
    _guestRequest->Execute();
}

void Main::GuestSignedIn() {
    // The start-up's own read of the current user may answer meanwhile, anonymously: the
    // guest's read is still to come.
    if (Model::Instance().CurrentPlayer()->Id() <= 0) return;
    RemoveSessionListeners();
    LoadOnlineTable();
}

void Main::GuestSignInFailed(const std::string& why) {
    RemoveSessionListeners();
    Log::Error("The guest sign-in failed, the online table stays closed: " + why);
}

void Main::RemoveSessionListeners() {
    if (_session && _loginSuccess) _session->OnLoginSuccess->RemoveListener(_loginSuccess);
    if (_session && _loginFail) _session->OnLoginFail->RemoveListener(_loginFail);
    _loginSuccess = _loginFail = 0;
}

void Main::AwaitClientConfig(std::function<void()> done) {
    if (_clientConfigDone) {
        done();
        return;
    }
    _clientConfigWaiters.push_back(std::move(done));
    if (!_clientConfigAsked) GetServerAction();
}

void Main::GetServerAction() {
    _clientConfigAsked = true;
    _serverAction = std::make_unique<cv::GetServerAction>([this](const std::string& text) { ApplyClientConfig(text); },
                                                          [this] { ClientConfigDone(); });
    _serverAction->Execute();
}

bool Main::ApplyClientConfig(const std::string& text) {
    JsonValue reply;
    try {
        json::ParseText(text, reply, "The client configuration is refused: ");
    } catch (const JsonParseError& error) {
        Log::Error(error.what());
        return false;
    }
    if (!reply.is_object()) {
        Log::Error("The client configuration is not an object of texts");
        return false;
    }
    auto& modelConfig = Config::Instance();
    for (const auto& [key, value] : reply.items()) {
        if (!value.is_string()) continue;
        const std::string name = ToLowerAscii(key);
        const std::string& v = value.get_ref<const std::string&>();
        if (name == "bundlesurl" && _config) _config->SetBundlesUrl(v);
        else if (name == "cdnpullurl" && _config) _config->SetCdnPullUrl(v);
        else if (name == "photonappid") modelConfig.SetPhotonAppId(v);
        else if (name == "photonurl") modelConfig.SetPhotonAddress(v);
        else if (name == "installation") modelConfig.SetServerInstallation(v);
    }
    return true;
}

void Main::ClientConfigDone() {
    _clientConfigDone = true;
    auto waiters = std::move(_clientConfigWaiters);
    _clientConfigWaiters.clear();
    for (auto& waiter : waiters) waiter();
}

}  // namespace cv
