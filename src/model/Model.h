#pragma once
// The one model of the table session on this device.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ClientPlatformType.h"
#include "base/EnumNames.h"
#include "model/players/GamePartyStatus.h"
#include "model/ReaderWriterLock.h"
#include "model/TableBounds.h"
#include "service/records/DateTime.h"
#include "service/records/SeatColor.h"
#include "service/records/TurnbasedInfo.h"

namespace cv {

class AuthHandler;
class Deck;
class Element;
class Game;
class GameConnection;
class GameSkybox;
class GameStateProvider;
class IAction;
class Player;
class Seat;
class SessionLimitsHandler;
class Table;
class TurnControl;
struct CameraSettings;
struct GamePartyScore;
struct GameRulesInfo;
struct GameTableSeat;
struct ManifestInfo;
struct TablePlayer;
struct TurnbasedStateInfo;
struct Vector3;
enum class TurnActionSource : int32_t;

namespace Net {
class ConnectionService;
}

// The content mode of the model.
enum class ModelMode : int32_t { Undefined = 0, Preview = 1, Setup = 2, Game = 3, Demo = 4, DemoGame = 5 };

// The table session: which content is open and in which mode, every element, the seats, the
// players and the local player, the game and its party, turn control, and the game
// connection and state provider of the table. One per process (`Instance`). All operations
// run on the main thread; only the player list has a lock of its own.
class Model {
public:
    // The event vocabulary and the payload records of the model (ModelEvents.h).
    class Events;
    struct SystemNotificationData;
    enum class SystemNotificationCode : int32_t;
    enum class ConnectionNotification : int32_t;
    // A chat line (ChatMessage.h).
    struct ChatMessage;
    // The descriptive texts of the open content, and the record of its setup (ModelInfo.h).
    struct ModelInfo;
    struct SetupInfo;

    // The one model, created on first use.
    static Model& Instance();

    // Fails with "Model already initialized" once a model exists.
    Model();
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // ---- Life cycle ------------------------------------------------------------------------
    // The loaded table is ready: starts the connection, announces the entry into the game on
    // the first start, and refreshes the turn displays.
    void Start();
    // Resets the party of the open table.
    void Restart();
    // Per fixed step: lets the connection watchdog pump the connection.
    void Update();
    void Disconnect();
    void Reconnect();
    // The connection watchdog run by Update.
    Net::ConnectionService* ConnectionWatchdog() const { return _connectionService.get(); }
    // The master sends the states of all elements with unsent changes (Game and DemoGame).
    void Synchronize();

    ModelMode Mode() const { return _mode; }
    void SetMode(ModelMode mode) { _mode = mode; }
    const std::optional<int64_t>& ContentId() const { return _contentId; }
    void SetContentId(std::optional<int64_t> contentId) { _contentId = contentId; }
    int32_t PlayersNum() const { return _playersNum; }
    void SetPlayersNum(int32_t value) { _playersNum = value; }
    const std::optional<int64_t>& HostUserId() const { return _hostUserId; }
    void SetHostUserId(std::optional<int64_t> value) { _hostUserId = value; }
    const std::string& HostUserName() const { return _hostUserName; }
    void SetHostUserName(std::string value) { _hostUserName = std::move(value); }
    int64_t SteamLobbyId() const { return _steamLobbyId; }
    void SetSteamLobbyId(int64_t value) { _steamLobbyId = value; }

    const std::shared_ptr<ModelInfo>& Info() const { return _info; }
    void SetInfo(std::shared_ptr<ModelInfo> info) { _info = std::move(info); }
    const std::shared_ptr<SetupInfo>& Setup() const { return _setup; }
    void SetSetup(std::shared_ptr<SetupInfo> setup) { _setup = std::move(setup); }
    const std::shared_ptr<cv::Table>& Table() const { return _table; }
    const std::shared_ptr<cv::GameSkybox>& GameSkybox() const { return _gameSkybox; }
    const std::shared_ptr<Game>& CurrentGame() const { return _currentGame; }
    const std::shared_ptr<cv::TurnControl>& TurnControl() const { return _turnControl; }
    // The local user; always in the player list.
    const std::shared_ptr<Player>& CurrentPlayer() const { return _currentPlayer; }
    const std::shared_ptr<ManifestInfo>& DeckManifest() const { return _deckManifest; }
    void SetDeckManifest(std::shared_ptr<ManifestInfo> manifest) { _deckManifest = std::move(manifest); }
    const std::shared_ptr<GameConnection>& Connection() const { return _connection; }
    void SetConnection(std::shared_ptr<GameConnection> connection) { _connection = std::move(connection); }
    const std::shared_ptr<GameStateProvider>& StateProvider() const { return _stateProvider; }
    void SetStateProvider(std::shared_ptr<GameStateProvider> provider) { _stateProvider = std::move(provider); }
    const std::shared_ptr<IAction>& LastLoadAction() const { return _lastLoadAction; }
    // The web-request hooks that the load path installs and `Clear` uninstalls: a refused
    // session ("Model.Session.AuthRequired") and the account's session limit
    // ("Model.Session.LimitsAchieved").
    cv::AuthHandler& AuthHandler() { return *_authHandler; }
    cv::SessionLimitsHandler& SessionLimitsHandler() { return *_sessionLimitsHandler; }
    void SetLastLoadAction(std::shared_ptr<IAction> action) { _lastLoadAction = std::move(action); }

    // The setup's starting camera (the first preset of `Setup.ZeroCamera`); null without a
    // setup or for unreadable text. Writing without a setup does nothing.
    std::shared_ptr<CameraSettings> ZeroCamera() const;
    void SetZeroCamera(const std::shared_ptr<CameraSettings>& camera);

    // The table's box, which a peer's poses are checked against; the scene sets it whenever
    // it builds or scales the table.
    const cv::TableBounds& TableBounds() const { return _tableBounds; }
    void SetTableBounds(const cv::TableBounds& bounds) { _tableBounds = bounds; }

    // The element descriptions of the loaded setup.
    std::vector<std::shared_ptr<ManifestInfo>> SetupElementsInfo;

    // Empties the model before a load: hooks, info, game, seats, elements and players.
    void Clear();
    // Detaches every element, empties the hands and raises "Model.Empty".
    void ClearElements();
    // A negative id for an element the service has not numbered yet: -1, -2, ... skipping the
    // ids of elements in the model and the ids issued and not yet released.
    int32_t GenerateTemporarlyElementId();

    // ---- Elements ---------------------------------------------------------------------------
    // Every element of the table in the order of addition (a snapshot).
    std::vector<std::shared_ptr<Element>> Elements() const { return _elements; }
    bool HasElements() const { return !_elements.empty(); }
    size_t ElementCount() const { return _elements.size(); }
    // Visits every element in the model's order without taking a snapshot; `visit` must not
    // add or remove elements.
    template <class F>
    void ForEachElement(F&& visit) const {
        for (const auto& element : _elements)
            if (element) visit(element);
    }
    // The first element in the model's order that `match` accepts, or null; `match` must not
    // add or remove elements.
    template <class F>
    std::shared_ptr<Element> FindElement(F&& match) const {
        for (const auto& element : _elements)
            if (element && match(element)) return element;
        return nullptr;
    }

    // The look-ups by id run on an index kept with the element list, so they cost the same at
    // any table size. The most recently added element with that id, or null.
    std::shared_ptr<Element> LastElementById(int32_t id) const;
    // Appends every element with that id, in the model's order.
    void AppendElementsById(int32_t id, std::vector<std::shared_ptr<Element>>& out) const;
    // Every element whose id is in `ids`, each once, in the model's order.
    std::vector<std::shared_ptr<Element>> ElementsWithIds(const std::vector<int32_t>& ids) const;
    // An element of this model changed its id or its temporary id: keeps the index in step.
    void ElementIdsChanged(const Element& element, int32_t oldId, int32_t oldTemporarlyId);

    // Element registry (ModelElements.cpp).
    // Makes the element object for a description without adding it: gives it the description
    // and the temporary id, applies the held patch of its description and calls the callback.
    // Null (with a warning) for a kind that has no element class; a null description fails
    // with ArgumentNullException("resource").
    std::shared_ptr<Element> CreateByResource(const std::shared_ptr<ManifestInfo>& resource, int32_t temporarlyId,
                                              const std::function<void(const std::shared_ptr<Element>&)>& callback);
    // Attaches an element and queues "Model.Element.Added"; an element that already belongs
    // to a model is returned unchanged, null stays null.
    std::shared_ptr<Element> AddElementInternal(const std::shared_ptr<Element>& element,
                                                const std::shared_ptr<Player>& initiatedBy);
    // CreateByResource, then AddElementInternal.
    std::shared_ptr<Element> AddByResource(const std::shared_ptr<ManifestInfo>& resource, int32_t temporarlyId,
                                           const std::shared_ptr<Player>& initiatedBy,
                                           const std::function<void(const std::shared_ptr<Element>&)>& callback);
    // Detaches an element, releases its temporary id and queues "Model.Element.Removed".
    void RemoveElementInternal(const std::shared_ptr<Element>& element);
    // Loads the element of a description with `modelId` as its temporary id and returns the
    // id at once; the element arrives when the web API has delivered its description. A vector
    // not given keeps the description's own.
    int32_t AddElementInternal(int32_t modelId, int64_t elementId, const std::optional<Vector3>& position,
                               const std::optional<Vector3>& rotation, const std::optional<Vector3>& scale,
                               bool sendNotification, bool sendModelLoaded);
    // Takes a new element of the catalogue onto the table; returns its temporary id.
    int32_t AddElement(int64_t elementId, const Vector3& position, const Vector3& rotation, const Vector3& scale);
    // Loads a fresh copy of the element's description beside it (offset (3, 1, 3)), with its
    // rotation and scale; nothing else of the element's state is copied.
    void DuplicateElementInternal(const std::shared_ptr<Element>& element);
    // Reads the patch descriptions of a table's content bundle and applies them to the
    // elements now and to every element made afterwards. Unreadable text is logged and its
    // JsonParseError passed on; the patches held before stay.
    void ParsePatchManifest(const std::string& manifest);

    // ---- Decks made during play (ModelDecks.cpp) ---------------------------------------------
    // The deck commands (LoadDeckAction.h, MasterCreateDeckAction.h, CreateDeckAction.h,
    // RequestCreateDeckAction.h).
    class LoadDeckAction;
    class MasterCreateDeckAction;
    class CreateDeckAction;
    class RequestCreateDeckAction;

    // A new description for a deck made during play: the deck manifest's id, name, kind,
    // sounds, atlases, bounding box and preview (shared objects); null without a deck manifest.
    std::shared_ptr<ManifestInfo> NewDeckManifest() const;
    // Makes a deck out of cards already on the table: another client's announced deck, under
    // its id (a negative id first gets a persistent one). Deselects the cards and returns
    // `modelId`. Fails with ApplicationException "Manifest for deck is not loaded." without a
    // deck manifest, and with ArgumentException for an empty card list.
    int32_t AddDeckInternal(int32_t modelId, const std::vector<int32_t>& elements, const std::optional<Vector3>& position,
                            const std::optional<Vector3>& rotation, const std::optional<Vector3>& scale,
                            uint8_t bottomFace, bool sendNotification, const std::shared_ptr<Player>& initiatedBy);
    // The local player stacks cards: makes the local deck under a new temporary id at once,
    // asks the room's master to accept it and returns that id.
    int32_t RequestCreateDeck(const std::vector<int32_t>& elements, const std::optional<Vector3>& position,
                              const std::optional<Vector3>& rotation, const std::optional<Vector3>& scale,
                              uint8_t bottomFace);
    // Makes a deck under `temporaryId` (and `validId` as its id when given) from the cards
    // found; cards with temporary ids stay out. A deck built with `validId` (accepted by the
    // master) ends its cards' pending marks. Null when the first card is unknown or there is
    // no deck manifest.
    std::shared_ptr<Deck> CreateLocalDeck(int32_t temporaryId, std::optional<int32_t> validId,
                                          const std::vector<int32_t>& elements, const std::optional<Vector3>& position,
                                          const std::optional<Vector3>& rotation,
                                          const std::optional<Vector3>& scale, uint8_t bottomFace,
                                          const std::shared_ptr<Player>& createdBy);
    // The master accepted the local deck: it and its cards take the persistent id.
    void ValidateLocalDeck(int32_t temporaryId, int32_t validId);
    // The master refused the local deck: the cards leave it and the deck is removed.
    void InvalidateLocalDeck(int32_t temporaryId);

    // ---- Players and master election --------------------------------------------------------
    // The players at the table (a snapshot taken under the read lock).
    std::vector<std::shared_ptr<Player>> Players() const;
    // Null for id 0; otherwise the first player with that id.
    std::shared_ptr<Player> PlayerById(int32_t id) const;
    // Adds the user as a player when absent, then refreshes name and avatar and announces it.
    // The callback runs for each refreshed player after the player lock is released.
    void JoinPlayer(int32_t id, const std::string& displayName, const std::string& avatarUri,
                    const std::function<void(const std::shared_ptr<Player>&)>& callback = nullptr,
                    int64_t steamId = 0);
    // A member of the real-time room joined or was listed again.
    void JoinNetworkPlayer(int32_t id, const std::string& displayName, int32_t networkId, const std::string& avatarUri,
                           ClientPlatformType platform, bool isMaster, int64_t steamId);
    // A member of the room left.
    void LeavePlayer(int32_t networkPlayerId);
    // Joins each listed table player in order.
    void MergePlayers(const std::vector<TablePlayer>& players);
    // The master election; every client applies the same rule to the same data.
    void InitializeMasterClient();
    // Whether the election, run on this client's own player list, gives the master role to
    // `claimant`: a master already taken (flagged, online, seated) stays; without one, the
    // seated online player with the lowest actor number is elected. A claim that stood before
    // this client came into the room (`standing`: a member's flag in the room's listing when
    // this client joins) is the flag the election keeps, so it holds for a seated online
    // claimant when no master is taken here. In the one-device modes only the local player.
    // A member's claim of the role, in its properties or announced, is taken only where this
    // gives it that member.
    bool ElectsMaster(const Player& claimant, bool standing) const;
    void UpdateCurrentPlayerId(int32_t playerId);
    // -1 without a connection, else the connection's scoring master.
    int32_t GetScoringMasterId() const;
    void ClearScoringMaster();

    // ---- Seats ------------------------------------------------------------------------------
    // The seats in the order they were added (a snapshot).
    std::vector<std::shared_ptr<Seat>> Seats() const { return _seats; }
    // Whether some seat has a player.
    bool HasPlayersOnseats() const;
    // Makes the seat list match a seat list of the web API.
    void InitializeSeats(const std::vector<GameTableSeat>& seats);
    // Creates the seat at that position, or updates the existing one in place.
    std::shared_ptr<Seat> AddSeat(int32_t position, SeatColor color, std::shared_ptr<CameraSettings> defaultCamera,
                                  const std::vector<std::shared_ptr<CameraSettings>>* cameraPresets,
                                  int64_t turnTimeTotal, std::optional<int32_t> playerId);
    // A new free seat with the first unused colour after the last position; null on a full
    // table (8 seats).
    std::shared_ptr<Seat> AddNewSeat();
    // Removes and disposes the seat and closes the gap in the positions.
    void RemoveSeat(const std::shared_ptr<Seat>& seat);
    // Links every player to the first seat that names its id.
    void UpdatePlayersSeats();

    // ---- Turn control -----------------------------------------------------------------------
    void InitializeTurnControl(TurnbasedMode mode, std::shared_ptr<TurnbasedStateInfo> state);
    // Queues "Model.Turnbased.TurnPassed" for the current player's seat.
    void UpdateTurnControl(TurnActionSource actionSource);
    void UpdateTurnControl();

    // ---- Game and party ---------------------------------------------------------------------
    void InitializeGame(std::shared_ptr<ModelInfo> info, std::shared_ptr<SetupInfo> setup,
                        std::shared_ptr<GameRulesInfo> rules, std::optional<int32_t> gamePartyId,
                        GamePartyStatus gamePartyStatus, DateTime statusModificationTimeUtc,
                        std::optional<std::vector<GamePartyScore>> scores);

    // ---- Chat and network sounds ------------------------------------------------------------
    void LoadChatLog();
    void PlayNetworkSounds(const std::string& alias, const std::vector<std::shared_ptr<Element>>& elements);

    // ---- Loading (ModelLoading.cpp) ---------------------------------------------------------
    // The content actions and the common load procedure (LoadSetupAction.h, LoadElementAction.h,
    // ModelLoading.h).
    class LoadModelAction;
    class LoadElementAction;
    class LoadSetupAction;
    class GetNearestServerAddressAction;

    // Loads one element for preview; returns the temporary id it gets (the element id's low 32
    // bits).
    int32_t LoadPreview(int64_t elementId);
    void LoadSetup(int64_t setupId);
    void LoadTable(int64_t tableId);
    void LoadDemo(int64_t tableId, bool reload);
    void LoadDemoTable(int64_t tableId);
    // The common load procedure: clears the model, records mode, content id and action,
    // installs the web-session hooks, makes sure of a connection and a new state provider, and
    // runs the action once the connection is joined.
    void LoadModel(ModelMode mode, int64_t contentId, std::shared_ptr<IAction> action);
    // The mobile shell's entry: stores players number and mode, then loads by the mode.
    void LoadAnotherTable(ModelMode mode, int64_t contentId, int32_t playersNum, bool reload);
    void LoadSteamOsxTable(ModelMode mode, int64_t contentId);
    // Asks the service for the best real-time server of the content before it is loaded;
    // fails with ArgumentException while the mode is Undefined.
    void GetNearestServerAddress(int64_t contentId, bool anotherTable);
    // Closes session and connection and empties the model.
    void Unload();
    // Runs the last load again for the current mode and content.
    void Reload();
    void ReloadCurrentTable();
    void PrepareTableForReload();

private:
    void PatchManifests(const std::vector<std::shared_ptr<ManifestInfo>>& manifests);
    // The pending processors of the load path (ModelLoading.cpp).
    struct LoadingState;
    LoadingState& Loading();
    // Updates name and avatar of every player with this id; the caller holds the write lock.
    // The refreshed players are returned so that the callback and the announcement run after
    // the lock is released.
    std::vector<std::shared_ptr<Player>> RefreshPlayerProperties(int32_t id, const std::string& displayName,
                                                                 const std::string& avatarUri);
    void AnnounceRefreshed(const std::vector<std::shared_ptr<Player>>& players,
                           const std::function<void(const std::shared_ptr<Player>&)>& callback);
    void ClearPlayers();
    void NotifyPlayers();
    // The seat's default view; null, with a warning, for text that cannot be read.
    static std::shared_ptr<CameraSettings> ReadSeatDefaultCamera(const GameTableSeat& seat);
    void RenumberHand(Seat& seat, int32_t oldPosition, std::optional<int32_t> newPosition);

    void IndexElement(const std::shared_ptr<Element>& element);
    void UnindexElement(const Element& element);
    void ClearElementIndex();
    void ReleaseTemporarlyId(int32_t id);

    // An element with the order of its addition, which keeps a bucket in the model's order.
    struct IndexedElement {
        uint64_t Order;
        std::shared_ptr<Element> Value;
    };
    std::vector<std::shared_ptr<Element>> _elements;
    std::unordered_map<int32_t, std::vector<IndexedElement>> _elementsById;
    uint64_t _nextElementOrder = 0;
    // How many elements of the model hold each temporary id; the lowest is where the next
    // temporary id starts.
    std::map<int32_t, int32_t> _temporaryIdsInModel;
    // The temporary ids issued and not yet released, as runs (lowest id -> highest id), so
    // that the next free id below a run is found at once.
    std::map<int32_t, int32_t> _temporarlyElementsId;
    std::vector<std::shared_ptr<Seat>> _seats;
    std::vector<std::shared_ptr<Player>> _players;
    mutable ReaderWriterLock _lockPlayers;
    std::unique_ptr<cv::AuthHandler> _authHandler;
    std::unique_ptr<cv::SessionLimitsHandler> _sessionLimitsHandler;
    std::shared_ptr<Net::ConnectionService> _connectionService;
    std::shared_ptr<IAction> _lastLoadAction;
    ModelMode _mode = ModelMode::Undefined;
    std::optional<int64_t> _contentId;
    int32_t _playersNum = 0;
    std::optional<int64_t> _hostUserId;
    std::string _hostUserName;
    std::shared_ptr<ModelInfo> _info;
    std::shared_ptr<SetupInfo> _setup;
    cv::TableBounds _tableBounds;
    std::shared_ptr<cv::Table> _table;
    std::shared_ptr<cv::GameSkybox> _gameSkybox;
    std::shared_ptr<Game> _currentGame;
    std::shared_ptr<cv::TurnControl> _turnControl;
    std::shared_ptr<Player> _currentPlayer;
    int64_t _steamLobbyId = 0;
    bool _firstStart = true;
    std::shared_ptr<ManifestInfo> _deckManifest;
    std::shared_ptr<GameConnection> _connection;
    std::shared_ptr<GameStateProvider> _stateProvider;
    std::vector<std::shared_ptr<ManifestInfo>> _patchedManifests;
    std::shared_ptr<LoadingState> _loading;
};

}  // namespace cv

CV_ENUM_NAMES(cv::ModelMode, Undefined, Preview, Setup, Game, Demo, DemoGame);
