/*
 * Turns each web operation into an address, a JSON body where one is needed, and a client handed
 * back to the caller. A public method composes a path, often with Id, TablePath or PartyPath,
 * fills a request struct if it has data to send, and calls Get or Post, which prefix the API
 * address and ask the installed factory for the client. The tag passes through to the factory
 * unread. The state consulted is global: Config for addresses, platform and play mode, and Model
 * for the session calls. TrackTime and ExitGame can return null, so their callers must check.
 */
#include "service/web/ApiExtension.h"

#include "model/Config.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "service/json/JsonRecord.h"
#include "service/web/WebClientFactory.h"

namespace cv {

CV_JSON_RECORD(ApiExtension::LoginResponse, Token)
CV_JSON_RECORD(ApiExtension::CurrentUserResponse, IsAuthenticated, UserId, DisplayName, AvatarUri, Email, Language)
CV_JSON_RECORD(ApiExtension::ChatMessage, Id, UserDisplayName, UserId, Message, Color, TimestampUtc, EntryType)
CV_JSON_RECORD(ApiExtension::SetupSettings, AllowHand, AllowDecks)
CV_JSON_RECORD(ApiExtension::UserTimeInfo, UserId, Minutes, Platform)
CV_JSON_RECORD(ApiExtension::TrackTimeRequest, Users)

namespace {

// The request bodies, their members in the order in which they are written.
struct LoginRequest {
    // The methods below fill these structs by position, so member order is a contract with them:
    // swapping UserName and Password would still compile, and each would be sent under the other's
    // name.
    std::string UserName;
    std::string Password;
    std::string Provider;
    ApiExtension::SessionType SessionType = ApiExtension::SessionType::Unknown;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(LoginRequest, UserName, Password, Provider, SessionType)

struct DemoLoginRequest {
    std::string DisplayName;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(DemoLoginRequest, DisplayName)

struct SessionRequest {
    ModelMode Mode = ModelMode::Undefined;
    // 0 stands for no content: SessionPost sends it when Model has no content id.
    int64_t ContentId = 0;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(SessionRequest, Mode, ContentId)

struct IdsRequest {
    std::vector<int64_t> Ids;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(IdsRequest, Ids)

struct ScoresRequest {
    std::vector<GamePartyScore> Scores;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(ScoresRequest, Scores)

struct StateRequest {
    std::vector<ElementPartyState> State;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(StateRequest, State)

struct SaveSetupRequest {
    ApiExtension::SetupSettings Settings;
    std::vector<ElementSetupState> Elements;
    std::vector<SeatState> Seats;
    // Publish comes before ZeroCamera here, the reverse of SaveSetup's parameters, so the
    // initialiser there must follow this order and not the signature.
    bool Publish = false;
    std::string ZeroCamera;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(SaveSetupRequest, Settings, Elements, Seats, Publish, ZeroCamera)

struct PreviewRequest {
    std::string MimeType;
    std::vector<uint8_t> Image;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(PreviewRequest, MimeType, Image)

struct AchievementsRequest {
    std::vector<ApiExtension::UserAchievement> UserAchievements;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(AchievementsRequest, UserAchievements)

struct CatalogRequest {
    int32_t From = 0;
    int32_t To = 0;
    std::string Search;
    std::vector<GameElementType> FilterByTypes;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(CatalogRequest, From, To, Search, FilterByTypes)

struct CameraSettingsRequest {
    // The settings are opaque text at this level, which lets the seat camera and player camera
    // calls share this body.
    std::string Settings;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(CameraSettingsRequest, Settings)

struct BugRequest {
    // The order differs from the parameters of SubmitBug, where mode and content id come before
    // the message.
    int32_t UserId = 0;
    std::string Message;
    std::vector<uint8_t> Screenshot;
    ModelMode Mode = ModelMode::Undefined;
    int64_t ContentId = 0;
    std::string TechnicalDetails;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(BugRequest, UserId, Message, Screenshot, Mode, ContentId, TechnicalDetails)

struct ChatNotificationRequest {
    // Repeats the table id that is also in the address; the methods fill both from one argument,
    // so the two cannot disagree.
    int64_t GameTableId = 0;
    std::string User;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(ChatNotificationRequest, GameTableId, User)

struct ChatMessageRequest {
    int64_t GameTableId = 0;
    SeatColor Color = SeatColor::Unknown;
    std::string Text;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(ChatMessageRequest, GameTableId, Color, Text)

struct SeatColorRequest {
    SeatColor Color = SeatColor::Unknown;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(SeatColorRequest, Color)

struct TextStatusRequest {
    int64_t GameTableId = 0;
    int32_t SeatPosition = 0;
    TextStatusType StatusType = TextStatusType::Unknown;
    int32_t StatusIdx = 0;
    std::string StatusText;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(TextStatusRequest, GameTableId, SeatPosition, StatusType, StatusIdx, StatusText)

struct TurnRequest {
    // Holds a colour like SeatColorRequest, but under another member name, so the two bodies are
    // not interchangeable.
    SeatColor PlayerColor = SeatColor::Unknown;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(TurnRequest, PlayerColor)

struct StepRequest {
    int32_t StepIdx = 0;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(StepRequest, StepIdx)

WebClientFactory& Factory() {
    // The check runs on every request, so a call made before the factory is installed throws here
    // and no client is created.
    auto factory = WebClientFactory::Instance();
    if (!factory) throw InvalidOperationException("No web client factory is installed.");
    // The factory is installed once and lives for the whole process.
    return *factory;
}

// The parts are joined as they are, with no slash added, so ApiUrl has to end in one for a path
// such as users/5. Config is read on each call, so a changed address applies from the next client
// on.
std::string Api(const std::string& path) { return Config::Instance().ApiUrl() + path; }
std::string Id(int64_t id) { return std::to_string(id); }
// Begins with the question mark, so it must come last in an address and cannot follow another
// query.
std::string PlatformQuery() { return "?Platform=" + EnumName(Config::Instance().Platform()); }
std::string TablePath(int64_t tableId) { return "tables/" + Id(tableId); }
// Party calls address the current party of a table and never name a party id: table 42 gives
// tables/42/party/current.
std::string PartyPath(int64_t tableId) { return TablePath(tableId) + "/party/current"; }

// Requests made through here pass true as the factory's third argument and leave autoRetry off
// unless asked. TableById also calls the factory directly for one address and then takes the
// factory's own defaults for both.
ApiExtension::ClientPtr Get(const std::string& path, std::any tag, bool autoRetry = false) {
    return Factory().Get(Api(path), std::move(tag), true, autoRetry);
}

// Calls with nothing to send pass {} as the body, which is a default WebRequestBody.
ApiExtension::ClientPtr Post(const std::string& path, WebRequestBody body, std::any tag) {
    return Factory().Post(Api(path), std::move(body), std::move(tag));
}

// Mode and content id are copied from Model when the client is built, not when it is executed. A
// client that is kept and run later would report the old content, so build a new one for each use.
ApiExtension::ClientPtr SessionPost(const std::string& path, std::any tag) {
    auto& model = Model::Instance();
    SessionRequest body{model.Mode(), model.ContentId().value_or(0)};
    return Post(path, WebRequestBody::Of(body), std::move(tag));
}

}  // namespace

ApiExtension::ClientPtr ApiExtension::Login(const std::string& login, const std::string& password, std::any tag) {
    // The provider and the session type are fixed, so this call covers sign-in by name and
    // password for a Client session only.
    return Post("auth", WebRequestBody::Of(LoginRequest{login, password, "credentials", SessionType::Client}),
                std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::CreateDemoLogin(const std::string& displayName, std::any tag) {
    return Post("users/registerdemo", WebRequestBody::Of(DemoLoginRequest{displayName}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::PingSession(std::any tag) {
    return SessionPost("/users/current/session/ping", std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::CloseSession(std::any tag) {
    return SessionPost("/users/current/session/close", std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::AttachSession(std::any tag) {
    // The enum's name, not its number, goes into the address: security/session/attach/Client.
    // Renaming the enumerator in the name table would change the endpoint.
    return Post("security/session/attach/" + EnumName(SessionType::Client), {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::CurrentUser(std::any tag) {
    // The one request here that turns autoRetry on; it takes no input and only reads who is signed
    // in.
    return Get("security/currentuser", std::move(tag), true);
}

ApiExtension::ClientPtr ApiExtension::PlayerById(int64_t playerId, std::any tag) {
    return Get("users/" + Id(playerId), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::PlayersById(const std::vector<int64_t>& playersId, std::any tag) {
    // A read done as a POST: the ids travel in the body, so a long list does not lengthen the
    // address.
    return Post("users", WebRequestBody::Of(IdsRequest{playersId}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::AddFriend(int64_t userId, std::any tag) {
    return Post("friends/add/" + Id(userId), {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::RemoveFriend(int64_t userId, std::any tag) {
    return Post("friends/remove/" + Id(userId), {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::GetFriends(int64_t tableId, std::any tag) {
    return Get(TablePath(tableId) + "/friends", std::move(tag));
}

// Shares its address with GrantAchievements; only the verb separates reading from granting.
ApiExtension::ClientPtr ApiExtension::GetAchievements() { return Get("users/current/achievements/steam", {}); }

ApiExtension::ClientPtr ApiExtension::GrantAchievements(const std::vector<UserAchievement>& achievements) {
    return Post("users/current/achievements/steam", WebRequestBody::Of(AchievementsRequest{achievements}), {});
}

ApiExtension::ClientPtr ApiExtension::ElementById(int64_t elementId, std::any tag) {
    return Get("elements/" + Id(elementId) + "/manifest", std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SetupById(int64_t setupId, std::any tag) {
    // The manifest is requested for the configured platform, while ElementById asks for an
    // element's manifest without naming one.
    return Get("setups/" + Id(setupId) + "/manifest" + PlatformQuery(), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::TableById(int64_t tableId, std::any tag) {
    const auto& config = Config::Instance();
    Log::Debug("TABLE ID '{0}', IS MOBILE '{1}', PLAY MODE '{2}'.", tableId, config.IsMobile(), config.PlayMode());
    // Both conditions are needed: a hot-seat or solo game off mobile, and any other play mode on
    // mobile, reads the party manifest from the API instead. In the local case the platform is a
    // segment of the path, so PlatformQuery is not added, and ContentUrl must end in a slash
    // because api/games/ is appended directly.
    if (config.IsMobile() && (config.PlayMode() == PlayMode::HotSeat || config.PlayMode() == PlayMode::Solo)) {
        // A local game: the id is that of a setup, read from the content host.
        std::string url = config.ContentUrl() + "api/games/" + EnumName(config.Platform()) + "/setups/" + Id(tableId) +
                          "/manifest";
        return Factory().Get(url, std::move(tag));
    }
    return Get(PartyPath(tableId) + "/manifest" + PlatformQuery(), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::GetServerUrl(ModelMode mode, int64_t id, WebRequestBody postObject,
                                                   std::any tag) {
    // Anything other than Setup, including Undefined, is addressed as a table, so the caller must
    // make sure that id belongs to a table in those modes.
    std::string kind = mode == ModelMode::Setup ? "setups/" : "tables/";
    return Post(kind + Id(id) + "/gameserver/suggest", std::move(postObject), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::CatalogGroup(int32_t groupId, std::any tag) {
    return Get("groups/" + std::to_string(groupId), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::CatalogElements(ElementGroupType groupType, int32_t from, int32_t to,
                                                      std::optional<int32_t> parentId,
                                                      const std::vector<GameElementType>& filterByTypes,
                                                      const std::string& search, std::any tag) {
    // An absent parent adds no segment, while a parent of 0 still does. Featured with parent 7
    // gives elements/Featured/7, and without a parent elements/Featured. The search text goes in
    // the body, so it needs no escaping for the address.
    std::string path = "elements/" + EnumName(groupType);
    if (parentId) path += "/" + std::to_string(*parentId);
    return Post(path, WebRequestBody::Of(CatalogRequest{from, to, search, filterByTypes}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::StartGameParty(int64_t tableId, std::any tag) {
    // Start and reset name the platform in the query; pause and finish do not.
    return Post(PartyPath(tableId) + "/start" + PlatformQuery(), {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::ResetGameParty(int64_t tableId, std::any tag) {
    return Post(PartyPath(tableId) + "/reset" + PlatformQuery(), {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::PauseGameParty(int64_t tableId, std::any tag) {
    return Post(PartyPath(tableId) + "/pause", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::FinishGameParty(int64_t tableId, std::any tag) {
    return Post(PartyPath(tableId) + "/finish", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::ConfirmFinishGameParty(int64_t tableId, const std::vector<GamePartyScore>& scores,
                                                             std::any tag) {
    // Confirming is a separate address from FinishGameParty, and it is this call that carries the
    // scores; the plain finish sends none.
    return Post(PartyPath(tableId) + "/finish/confirm", WebRequestBody::Of(ScoresRequest{scores}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::AbandonGameParty(int64_t tableId, std::any tag) {
    // Addressed to the table itself, not to its current party as the other party calls are.
    return Post(TablePath(tableId) + "/abandon", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::CreateGamePartyElement(int64_t tableId, std::any tag) {
    return Post(PartyPath(tableId) + "/elements/create", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::RemoveGamePartyElement(int64_t tableId, int64_t elementId, std::any tag) {
    return Post(PartyPath(tableId) + "/elements/" + Id(elementId) + "/remove", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::UpdateGamePartyElement(int64_t tableId, const ElementPartyState& state,
                                                             std::any tag) {
    // Wraps the single state in a list so that one element and many use the same endpoint and
    // body. The vector type is spelled out to make it a list of one.
    return UpdateGamePartyElements(tableId, std::vector<ElementPartyState>{state}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::UpdateGamePartyElements(int64_t tableId,
                                                              const std::vector<ElementPartyState>& states,
                                                              std::any tag) {
    return Post(PartyPath(tableId) + "/state/update", WebRequestBody::Of(StateRequest{states}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::TrackTime(int64_t tableId, const std::shared_ptr<TrackTimeRequest>& trackTimeRequest,
                                                std::any tag) {
    // With nobody to report there is nothing to send, so the caller gets null instead of a client
    // and must test for it before adding handlers. The null test has to come first, as the second
    // test dereferences the pointer.
    if (!trackTimeRequest || trackTimeRequest->Users.empty()) return nullptr;
    return Post("/" + PartyPath(tableId) + "/tracktime", WebRequestBody::Of(*trackTimeRequest), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::TurnbasedSetTurn(int64_t tableId, SeatColor playerColor, std::any tag) {
    return Post(PartyPath(tableId) + "/turn", WebRequestBody::Of(TurnRequest{playerColor}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::TurnbasedSetStep(int64_t tableId, int32_t stepIdx, std::any tag) {
    return Post(PartyPath(tableId) + "/turnstep", WebRequestBody::Of(StepRequest{stepIdx}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SaveSetup(int64_t setupPublicId, const SetupSettings& settings,
                                                const std::vector<ElementSetupState>& elements,
                                                const std::vector<SeatState>& seats, const std::string& zeroCamera,
                                                bool publish, std::any tag) {
    // The last two values are swapped against the parameter list to match SaveSetupRequest. A
    // caller who wants to pass a tag must also pass publish, since an integer or pointer given in
    // sixth place would convert to bool and be taken as publish.
    return Post("setups/" + Id(setupPublicId) + "/save",
                WebRequestBody::Of(SaveSetupRequest{settings, elements, seats, publish, zeroCamera}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::CreateSetupElement(int64_t setupPublicId, std::any tag) {
    return Post("setups/" + Id(setupPublicId) + "/elements/create", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::UpdateSetupPreview(int64_t setupPublicId, const std::vector<uint8_t>& setupPreview,
                                                         std::any tag) {
    // The type is fixed, so the bytes must already be JPEG; nothing here checks or converts them.
    return Post("setups/" + Id(setupPublicId) + "/preview", WebRequestBody::Of(PreviewRequest{"image/jpeg", setupPreview}),
                std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SaveSeatCameraSettings(int64_t setupPublicId, SeatColor seatColor,
                                                             const std::string& cameraSettings, std::any tag) {
    // The colour goes into the address as its number, unlike the modes and group types elsewhere,
    // which go in by name. Changing the numeric values of SeatColor would therefore change this
    // address.
    std::string color = std::to_string(static_cast<int32_t>(seatColor));
    return Post("setups/" + Id(setupPublicId) + "/seat/" + color + "/camera/save",
                WebRequestBody::Of(CameraSettingsRequest{cameraSettings}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::JoinSeat(int64_t tableId, int32_t position, std::any tag) {
    // The address names the table and the position but not a user, so the call cannot be used to
    // seat somebody else by id.
    return Post(TablePath(tableId) + "/seat/" + std::to_string(position) + "/join", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::RemoveSeat(int64_t tableId, int32_t position, std::any tag) {
    return Post(TablePath(tableId) + "/seat/" + std::to_string(position) + "/remove", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::AddSeat(int64_t tableId, std::any tag) {
    return Post(TablePath(tableId) + "/seat/add", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::ShuffleTableSeats(int64_t tableId, std::any tag) {
    return Post(TablePath(tableId) + "/seats/shuffle", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::ShuffleTablePlayers(int64_t tableId, std::any tag) {
    return Post(TablePath(tableId) + "/players/shuffle", {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::ExitGame(int64_t, int32_t, std::any) { return nullptr; }

ApiExtension::ClientPtr ApiExtension::LeaveSeat(int64_t tableId, int32_t position, ModelMode mode, std::any tag) {
    // The mode is part of the query here, not the body; for seat 3 the address ends in
    // /seat/3/leave?mode= followed by the mode's name.
    return Post(TablePath(tableId) + "/seat/" + std::to_string(position) + "/leave?mode=" + EnumName(mode), {},
                std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::PromoteHost(int64_t tableId, int32_t userId, std::any tag) {
    // The new host is given by user id, where the seat calls around it take a seat position; both
    // are int32_t, so the compiler will not catch a mix-up.
    return Post(TablePath(tableId) + "/delegatehost/" + std::to_string(userId), {}, std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::ChangeSeatColor(int64_t tableId, int32_t seatPosition, SeatColor color,
                                                      std::any tag) {
    // The seat is chosen by its position in the address, and the body holds only the new colour.
    return Post(TablePath(tableId) + "/seat/" + std::to_string(seatPosition) + "/color",
                WebRequestBody::Of(SeatColorRequest{color}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SavePlayerCameraSettings(int64_t tableId, const std::string& settings,
                                                               std::any tag) {
    // Always saves for the current player, so no user or seat is named, in contrast to
    // SaveSeatCameraSettings, which addresses a seat of a setup.
    return Post(TablePath(tableId) + "/players/current/cameras/save", WebRequestBody::Of(CameraSettingsRequest{settings}),
                std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SetTextStatus(int64_t tableId, int32_t seatPosition, TextStatusType statusType,
                                                    int32_t statusIndex, const std::string& statusText, std::any tag) {
    // Index and text are both sent whatever the status type is; nothing here checks that they fit
    // together.
    return Post(TablePath(tableId) + "/textstatus",
                WebRequestBody::Of(TextStatusRequest{tableId, seatPosition, statusType, statusIndex, statusText}),
                std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SendChatNotificationUserEntered(int64_t tableId, const std::string& user,
                                                                      std::any tag) {
    // The entered and left notifications use the same body, and only the last part of the address
    // tells them apart.
    return Post(TablePath(tableId) + "/notifications/userenteredgame",
                WebRequestBody::Of(ChatNotificationRequest{tableId, user}), std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SendChatNotificationUserLeft(int64_t tableId, const std::string& user,
                                                                   std::any tag) {
    return Post(TablePath(tableId) + "/notifications/userleftgame", WebRequestBody::Of(ChatNotificationRequest{tableId, user}),
                std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SendChatMessage(int64_t tableId, SeatColor color, const std::string& message,
                                                      std::any tag) {
    // Posts to the address that LoadChatLog reads from. Empty text is not filtered out, so a
    // caller that does not want to send it has to check first.
    return Post(TablePath(tableId) + "/messages", WebRequestBody::Of(ChatMessageRequest{tableId, color, message}),
                std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::LoadChatLog(int64_t tableId, std::any tag) {
    return Get(TablePath(tableId) + "/messages", std::move(tag));
}

ApiExtension::ClientPtr ApiExtension::SubmitBug(int32_t userId, ModelMode mode, int64_t contentId,
                                                const std::string& message, const std::vector<uint8_t>& screenshot,
                                                const std::string& technicalDetails, std::any tag) {
    // The values follow the member order of BugRequest, not the parameter order. The user, mode
    // and content id come from the caller, whereas the session calls take mode and content from
    // Model.
    return Post("support/bugs/submit",
                WebRequestBody::Of(BugRequest{userId, message, screenshot, mode, contentId, technicalDetails}),
                std::move(tag));
}

}  // namespace cv
