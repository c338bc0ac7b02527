/*
 * Declares the static operations of the web API beside the enums and records they exchange.
 * SetupSettings and TrackTimeRequest go out with requests, while LoginResponse,
 * CurrentUserResponse and ChatMessage describe what comes back. The class keeps no state, so this
 * layer enforces no order between operations; any order the server expects is up to the caller.
 * The name tables at the end supply the enum texts, some of which become parts of addresses.
 */
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/players/ChatMessage.h"
#include "base/EnumNames.h"
#include "model/Model.h"
#include "service/records/DateTime.h"
#include "service/web/IWebClient.h"
#include "service/json/Json.h"
#include "service/records/ManifestEnums.h"
#include "service/records/SeatColor.h"
#include "service/records/SeatRecords.h"
#include "service/records/TablePlayer.h"
#include "service/records/TableRecords.h"
#include "service/web/WebRequestBody.h"

namespace cv {

// The service's web API: one operation per endpoint. Each builds the address under
// Config::ApiUrl and the request body, and returns an unstarted client of the installed
// WebClientFactory; the caller adds its handlers, executes it and reads the reply. Nothing
// here starts a request or reads a reply. Without an installed factory every call fails
// with InvalidOperationException.
class ApiExtension {
public:
    using ClientPtr = std::shared_ptr<IWebClient>;

    // The names matter as well as the numbers: AttachSession writes the name Client into its
    // address, and Login sends the same value in its body.
    enum class SessionType : int32_t { Unknown = 0, Portal = 1, Client = 2 };
    // GrantAchievements sends a list of these; a value-initialised entry is None.
    enum class UserAchievement : int32_t { None = 0, KsHero = 1, EaHero = 2 };
    // CatalogElements writes the group's name into the address, not its number. The numbers have
    // gaps, so they cannot serve as positions in a list.
    enum class ElementGroupType : int32_t {
        Unknown = 0, Featured = 10, Sandbox = 20, Review = 30, Users = 40, My = 50, Bookmarked = 60, Trash = 70
    };
    using TextStatusType = cv::TextStatusType;
    using ChatEntryType = cv::ChatEntryType;
    using TablePlayer = cv::TablePlayer;

    struct LoginResponse {
        // The session token: a secret, never logged.
        std::string Token;
        // Goes with the CV_JSON_RECORD line in the source file, which lists the members by name; a
        // new member has to be added to that list as well to take part in the JSON.
        CV_JSON_MEMBERS();
    };

    struct CurrentUserResponse {
        bool IsAuthenticated = false;
        // Optional, so that having no id stays distinct from an id of 0; test it before use.
        std::optional<int32_t> UserId;
        std::string DisplayName;
        std::string AvatarUri;
        std::string Email;
        std::string Language;
        CV_JSON_MEMBERS();
    };

    // One entry of a table's chat log.
    struct ChatMessage {
        int32_t Id = 0;
        std::string UserDisplayName;
        int32_t UserId = 0;
        std::string Message;
        SeatColor Color = SeatColor::Unknown;
        DateTime TimestampUtc;
        // An entry whose type is not set counts as an ordinary message.
        ChatEntryType EntryType = ChatEntryType::Message;
        CV_JSON_MEMBERS();
    };

    // The play settings of a setup.
    struct SetupSettings {
        // Both start as false, so a setting the caller forgets is saved as not allowed.
        bool AllowHand = false;
        bool AllowDecks = false;
        CV_JSON_MEMBERS();
    };

    struct UserTimeInfo {
        int32_t UserId = 0;
        // Fractions are kept: 90 seconds is 1.5.
        double Minutes = 0;
        // Plain text, so its spelling is not checked, whereas the platform in addresses comes from
        // an enum in Config.
        std::string Platform;
        CV_JSON_MEMBERS();
    };

    struct TrackTimeRequest {
        // An empty list makes TrackTime return null.
        std::vector<UserTimeInfo> Users;
        CV_JSON_MEMBERS();
    };

    // Session.
    static ClientPtr Login(const std::string& login, const std::string& password, std::any tag = {});
    static ClientPtr CreateDemoLogin(const std::string& displayName, std::any tag = {});
    static ClientPtr PingSession(std::any tag = {});
    // Takes the mode and content id from Model while building the client, so call it while Model
    // still describes the content being closed.
    static ClientPtr CloseSession(std::any tag = {});
    static ClientPtr AttachSession(std::any tag = {});
    static ClientPtr CurrentUser(std::any tag = {});

    // Users and friends.
    static ClientPtr PlayerById(int64_t playerId, std::any tag = {});
    static ClientPtr PlayersById(const std::vector<int64_t>& playersId, std::any tag = {});
    static ClientPtr AddFriend(int64_t userId, std::any tag = {});
    static ClientPtr RemoveFriend(int64_t userId, std::any tag = {});
    // Takes a table id, not a user id, although it stands among the friend calls.
    static ClientPtr GetFriends(int64_t tableId, std::any tag = {});
    // Neither achievement call accepts a tag; both hand the factory an empty one, so handlers
    // cannot tell these requests apart by tag.
    static ClientPtr GetAchievements();
    static ClientPtr GrantAchievements(const std::vector<UserAchievement>& achievements);

    // Content.
    static ClientPtr ElementById(int64_t elementId, std::any tag = {});
    static ClientPtr SetupById(int64_t setupId, std::any tag = {});
    // In a mobile hot-seat or solo game the id is used as a setup id, so the same number can lead
    // to different content depending on Config.
    static ClientPtr TableById(int64_t tableId, std::any tag = {});
    // The caller prepares the body, and it has no default; pass an empty WebRequestBody when there
    // is nothing to send.
    static ClientPtr GetServerUrl(ModelMode mode, int64_t id, WebRequestBody postObject, std::any tag = {});
    static ClientPtr CatalogGroup(int32_t groupId, std::any tag = {});
    // The search text comes before the tag and both have defaults, so a string meant as the tag
    // but given in sixth place would be taken as the search.
    static ClientPtr CatalogElements(ElementGroupType groupType, int32_t from, int32_t to,
                                     std::optional<int32_t> parentId,
                                     const std::vector<GameElementType>& filterByTypes,
                                     const std::string& search = {}, std::any tag = {});

    // Party.
    static ClientPtr StartGameParty(int64_t tableId, std::any tag = {});
    static ClientPtr ResetGameParty(int64_t tableId, std::any tag = {});
    static ClientPtr PauseGameParty(int64_t tableId, std::any tag = {});
    static ClientPtr FinishGameParty(int64_t tableId, std::any tag = {});
    // Carries the final scores, which FinishGameParty has no parameter for.
    static ClientPtr ConfirmFinishGameParty(int64_t tableId, const std::vector<GamePartyScore>& scores,
                                            std::any tag = {});
    static ClientPtr AbandonGameParty(int64_t tableId, std::any tag = {});
    static ClientPtr CreateGamePartyElement(int64_t tableId, std::any tag = {});
    static ClientPtr RemoveGamePartyElement(int64_t tableId, int64_t elementId, std::any tag = {});
    static ClientPtr UpdateGamePartyElement(int64_t tableId, const ElementPartyState& state, std::any tag = {});
    // Sends all states in one request, so prefer it to repeated single updates. An empty list is
    // still sent, unlike in TrackTime.
    static ClientPtr UpdateGamePartyElements(int64_t tableId, const std::vector<ElementPartyState>& states,
                                             std::any tag = {});
    // No client (null) when the request is null or has no users.
    static ClientPtr TrackTime(int64_t tableId, const std::shared_ptr<TrackTimeRequest>& trackTimeRequest,
                               std::any tag = {});
    static ClientPtr TurnbasedSetTurn(int64_t tableId, SeatColor playerColor, std::any tag = {});
    static ClientPtr TurnbasedSetStep(int64_t tableId, int32_t stepIdx, std::any tag = {});

    // Setups.
    static ClientPtr SaveSetup(int64_t setupPublicId, const SetupSettings& settings,
                               const std::vector<ElementSetupState>& elements, const std::vector<SeatState>& seats,
                               const std::string& zeroCamera, bool publish = false, std::any tag = {});
    static ClientPtr CreateSetupElement(int64_t setupPublicId, std::any tag = {});
    static ClientPtr UpdateSetupPreview(int64_t setupPublicId, const std::vector<uint8_t>& setupPreview,
                                        std::any tag = {});
    // Identifies the seat by colour, where the table seat calls below use a position.
    static ClientPtr SaveSeatCameraSettings(int64_t setupPublicId, SeatColor seatColor,
                                            const std::string& cameraSettings, std::any tag = {});

    // Seats and players.
    static ClientPtr JoinSeat(int64_t tableId, int32_t position, std::any tag = {});
    static ClientPtr RemoveSeat(int64_t tableId, int32_t position, std::any tag = {});
    static ClientPtr AddSeat(int64_t tableId, std::any tag = {});
    static ClientPtr ShuffleTableSeats(int64_t tableId, std::any tag = {});
    static ClientPtr ShuffleTablePlayers(int64_t tableId, std::any tag = {});
    // Sends nothing and returns no client (null).
    static ClientPtr ExitGame(int64_t tableId, int32_t userId, std::any tag = {});
    // The mode is sent along with the seat, and it comes from the caller, not from Model.
    static ClientPtr LeaveSeat(int64_t tableId, int32_t position, ModelMode mode, std::any tag = {});
    static ClientPtr PromoteHost(int64_t tableId, int32_t userId, std::any tag = {});
    static ClientPtr ChangeSeatColor(int64_t tableId, int32_t seatPosition, SeatColor color, std::any tag = {});
    static ClientPtr SavePlayerCameraSettings(int64_t tableId, const std::string& settings, std::any tag = {});
    static ClientPtr SetTextStatus(int64_t tableId, int32_t seatPosition, TextStatusType statusType,
                                   int32_t statusIndex, const std::string& statusText, std::any tag = {});

    // Chat and support.
    static ClientPtr SendChatNotificationUserEntered(int64_t tableId, const std::string& user, std::any tag = {});
    static ClientPtr SendChatNotificationUserLeft(int64_t tableId, const std::string& user, std::any tag = {});
    // The sender is described only by the colour; the call has no parameter for a user.
    static ClientPtr SendChatMessage(int64_t tableId, SeatColor color, const std::string& message, std::any tag = {});
    static ClientPtr LoadChatLog(int64_t tableId, std::any tag = {});
    static ClientPtr SubmitBug(int32_t userId, ModelMode mode, int64_t contentId, const std::string& message,
                               const std::vector<uint8_t>& screenshot, const std::string& technicalDetails,
                               std::any tag = {});
};

}  // namespace cv

// These tables stand outside the namespace and after the class, where the nested enums are
// complete, and so use full names. Keep them in step with the enums: a renamed entry changes the
// text that EnumName puts into an address.
CV_ENUM_NAMES(cv::ApiExtension::SessionType, Unknown, Portal, Client);
CV_ENUM_NAMES(cv::ApiExtension::UserAchievement, None, KsHero, EaHero);
CV_ENUM_NAMES(cv::ApiExtension::ElementGroupType, Unknown, Featured, Sandbox, Review, Users, My, Bookmarked, Trash);
