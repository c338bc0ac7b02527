/*
 * Puts the current user into the model's current player and tells the session service how that
 * went. The user comes from a built-in JSON text or from a web request, and both ways meet in
 * Apply, so listeners see no difference. Execute retains the command first, and both Apply and
 * Failed end by dropping the request and releasing it. The request's callbacks hold the command
 * weakly and do nothing once it is gone.
 */
#include "app/session/UpdateCurrentUserCommand.h"

#include "app/session/SessionService.h"
#include "app/signals/ApplicationSignals.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "app/signals/SignalOf.h"
#include "service/web/ApiExtension.h"
#include "service/json/IJsonConverter.h"
#include "service/web/WebClientResult.h"

namespace cv {

// Parsed into the same response type as the web reply, so its keys must match what the converter
// expects for that type. It gives the player id 1 and the name "Player1".
const char* UpdateCurrentUserCommand::LocalUserJson =
    R"({"isAuthenticated": true, "userId": 1, "login": "demo", "displayName": "Player1", "email": "",)"
    R"( "avatarUri": "", "shortUrl": "player"})";

UpdateCurrentUserCommand::UpdateCurrentUserCommand(Injector& injector)
    : _loginService(injector.Get<SessionService>()),
      _showServicesUnavailable(SignalOf<ShowServicesUnavailableSignal>(injector)),
      _analytics(injector.TryGet<IAnalytics>()),
      _model(injector.Get<Model>().get()) {}

void UpdateCurrentUserCommand::Execute() {
    Retain();
    const auto& config = Config::Instance();
    using User = ApiExtension::CurrentUserResponse;
    // No request is made on this path: Apply reports success and releases the command before
    // Execute returns.
    if (config.IsMobile() && config.PlayMode() != PlayMode::Online) {
        auto user = config.JsonConverter()->To<User>(LocalUserJson);
        Apply(user->DisplayName, user->UserId, user->AvatarUri);
        return;
    }
    Log::Debug("Loading current user info...");
    _request = ApiExtension::CurrentUser();
    // Weak: the request is held here; the sequence holds this command while it waits.
    std::weak_ptr<UpdateCurrentUserCommand> weak = std::static_pointer_cast<UpdateCurrentUserCommand>(shared_from_this());
    // The token is copied as the request is set up, so the reply can be matched to the session it
    // was asked for. If "A" was current then and a log-in has since installed "B", an
    // unauthenticated reply for "A" leaves "B" in place.
    _request->AddOnComplete([weak, sent = HttpWebClientFactory::SessionToken](IWebClient& client) {
        auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<User> user;
        try {
            user = client.Result<User>();
        } catch (const std::exception&) {
            // An unreadable reply counts as no reply.
        }
        if (user && !user->IsAuthenticated && HttpWebClientFactory::SessionToken == sent) {
            // A session the service no longer knows (one stored by an earlier run, say) goes,
            // unless a log-in has put a new one in its place meanwhile.
            HttpWebClientFactory::SessionToken.clear();
        }
        // Only a missing or unreadable reply fails here; a user marked as not authenticated is
        // still applied.
        if (user) self->Apply(user->DisplayName, user->UserId, user->AvatarUri);
        else self->Failed(std::make_shared<InvalidOperationException>("userResponse is null"));
    });
    _request->AddOnError([weak](IWebClient& client) {
        auto self = weak.lock();
        if (!self) return;
        auto error = client.Error();
        if (!error) error = std::make_shared<InvalidOperationException>("The request failed");
        Log::Error("Failed to load current user info. Error: {0}", std::string(error->what()));
        self->Failed(error);
    });
    _request->Execute();
}

// The player is filled in before success is dispatched, so listeners already read the new name and
// id. Without a user id in the reply, the player keeps the id it had.
void UpdateCurrentUserCommand::Apply(const std::string& displayName, const std::optional<int32_t>& userId,
                                     const std::string& avatarUri) {
    const auto& player = _model->CurrentPlayer();
    if (userId) player->SetId(*userId);
    player->SetDisplayName(displayName);
    player->SetAvatarUri(avatarUri);
    Log::Info("Current user: {0} (Id: {1})", player->DisplayName(), player->Id());
    _loginService->OnLoginSuccess->Dispatch();
    _request.reset();
    Release();
}

// Ends with Release, where LoginCommand uses Fail, so the commands after this one still run. The
// health event carries the error text: "timeout" is sent as "users-me-timeout".
void UpdateCurrentUserCommand::Failed(const std::shared_ptr<const std::exception>& error) {
    if (_analytics) _analytics->SendHealth("Play", std::string("users-me-") + error->what());
    _showServicesUnavailable->Dispatch();
    _loginService->OnLoginFail->Dispatch(error);
    _request.reset();
    Release();
}

}  // namespace cv
