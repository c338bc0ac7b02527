/*
 * Holds the state of a table: its elements, seats, players, current game and connection. Elements
 * are found through an index by id that remembers the order of adding, and new temporary ids are
 * negative numbers tracked as runs. The player list is changed under _lockPlayers, while callbacks
 * and events come after its release. Seats name their player by id, and UpdatePlayersSeats turns
 * this into the seat pointer that players hold. The master election reads those pointers together
 * with the online status, so seats and status have to be current before it runs.
 */
#include "model/Model.h"

#include <algorithm>
#include <climits>

#include "commands/presence/GameEnterAction.h"
#include "commands/presence/LoadChatLogAction.h"
#include "commands/seat/MasterChangedNotification.h"
#include "commands/element/PlayNetworkSoundsAction.h"
#include "commands/element/ReleaseElementsByPlayerAction.h"
#include "commands/frame/OpenMasterRequests.h"
#include "commands/party/ResetGamePartyAction.h"
#include "commands/table/SyncTableAction.h"
#include "model/Config.h"
#include "model/elements/Element.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/ReadWriteLockExtension.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "model/players/UserTextStatus.h"
#include "service/web/AuthHandler.h"
#include "service/records/CameraSettings.h"
#include "service/connection/ConnectionService.h"
#include "service/connection/GameConnection.h"
#include "service/records/SeatRecords.h"
#include "service/web/SessionLimitsHandler.h"
#include "service/records/TablePlayer.h"

namespace cv {

namespace {
// Marks that a model exists; the constructor refuses another while it is set.
Model* g_model = nullptr;
}

// Built on the first call and not deleted here, so it stays usable while other static objects are
// being destroyed.
Model& Model::Instance() {
    static Model* instance = new Model();
    return *instance;
}

// The current player is created here and heads the player list. ClearPlayers keeps it, so methods
// such as Synchronize use _currentPlayer without a null check. When a second model is refused, its
// destructor does not run and g_model still names the first.
Model::Model()
    : _authHandler(std::make_unique<cv::AuthHandler>()), _sessionLimitsHandler(std::make_unique<cv::SessionLimitsHandler>()) {
    if (g_model) throw ApplicationException("Model already initialized");
    g_model = this;
    _currentPlayer = std::make_shared<Player>(this);
    _players.push_back(_currentPlayer);
    _connectionService = std::make_shared<Net::ConnectionService>(this);
}

Model::~Model() {
    if (g_model == this) g_model = nullptr;
}

// ---- Life cycle -------------------------------------------------------------------------------

void Model::Start() {
    Log::Info("<color=red>Model </color>: Start()");
    // Without a connection nothing is started, and _firstStart keeps its value for a later call.
    if (!_connection) return;
    Log::Info("<color=red>Model </color>: Connection.Start()");
    _connection->Start();
    NotifyPlayers();
    UpdateTurnControl();
}

void Model::Restart() {
    if (!_contentId) return;
    ResetGamePartyAction(this, *_contentId).Execute();
}

void Model::Update() {
    // The watchdog pumps the connection and keeps the session alive.
    _connectionService->Update();
}

void Model::Disconnect() {
    _connectionService->Disconnect();
}

void Model::Reconnect() {
    _connectionService->Reconnect();
}

void Model::Synchronize() {
    if (!_currentPlayer->IsMaster()) return;
    if (_mode != ModelMode::Game && _mode != ModelMode::DemoGame) return;
    SyncTableAction(this).Execute();
}

// Gives null without a setup or a stored text, otherwise the first camera of the parsed text.
std::shared_ptr<CameraSettings> Model::ZeroCamera() const {
    if (!_setup || _setup->ZeroCamera.empty()) return nullptr;
    return CameraSettingsExtension::FromJson(nullptr, _setup->ZeroCamera)[0];
}

void Model::SetZeroCamera(const std::shared_ptr<CameraSettings>& camera) {
    if (!_setup) return;  // nothing to store it in
    // A camera that yields no JSON is stored as empty text, which ZeroCamera reports as null.
    _setup->ZeroCamera = CameraSettingsExtension::ToJson(camera).value_or(std::string());
}

// The order matters. Seats are disposed and the players' seat pointers reset before ClearElements,
// whose loop over the seats then finds none. ClearElements raises ModelEmptyEvent while the other
// players are still listed, and ClearPlayers comes last and keeps only the current player.
void Model::Clear() {
    _authHandler->Uninstall();
    _sessionLimitsHandler->Uninstall();
    _info = nullptr;
    _deckManifest = nullptr;
    _table = nullptr;
    _gameSkybox = nullptr;
    _contentId.reset();
    _tableBounds = {};
    if (_currentGame) {
        Log::Warn("<color=red>Clear </color>: <color=orange>_currentGame.Dispose() </color>");
        _currentGame->Dispose();
        _currentGame = nullptr;
    }
    // The loop runs over a copy, so a change to _seats during Dispose cannot break it. With the
    // list empty, UpdatePlayersSeats then gives the players a null seat.
    auto seats = _seats;
    for (const auto& seat : seats) seat->Dispose();
    _seats.clear();
    UpdatePlayersSeats();
    ClearElements();
    ClearPlayers();
}

void Model::ClearElements() {
    // Requests about the elements of this table have no meaning for the next one.
    OpenMasterRequests::Instance().Forget(this);
    // Elements are detached while the list and the index still hold them, and only then are both
    // emptied. When called on its own, this method keeps the seats and empties just their hands.
    auto elements = _elements;
    for (const auto& element : elements)
        if (element) element->SetModel(nullptr);
    _elements.clear();
    ClearElementIndex();
    for (const auto& seat : _seats) seat->ClearElements();
    UpdatePlayersSeats();
    _table = nullptr;
    _gameSkybox = nullptr;
    // Raised at once and not queued, so subscribers run before this returns and find the elements
    // already gone.
    EventManager::Instance().Raise(std::make_shared<Events::ModelEmptyEvent>(this, _currentPlayer));
}

namespace {

// The issued temporary ids are kept as runs of consecutive ids (lowest -> highest).
using IdRuns = std::map<int32_t, int32_t>;

// The run holding `id`, or end.
IdRuns::iterator RunHolding(IdRuns& runs, int32_t id) {
    // upper_bound gives the first run that starts above id, so the run before it is the sole
    // candidate. With runs 1..3 and 7..9, id 8 finds 7..9, while id 5 lands on 1..3, whose end
    // lies below 5, and gives end.
    auto it = runs.upper_bound(id);
    if (it == runs.begin()) return runs.end();
    --it;
    return it->second >= id ? it : runs.end();
}

// Keeps runs from touching or overlapping by merging the new id with its neighbours. Adding 4 to
// 1..3 and 5..6 erases both and stores 1..6. An id already held changes nothing.
void AddToRuns(IdRuns& runs, int32_t id) {
    if (RunHolding(runs, id) != runs.end()) return;
    int32_t low = id;
    int32_t high = id;
    // The checks against the limits keep id - 1 and id + 1 from overflowing.
    if (id > INT32_MIN) {
        auto below = RunHolding(runs, id - 1);
        if (below != runs.end()) {
            low = below->first;
            runs.erase(below);
        }
    }
    if (id < INT32_MAX) {
        // As id itself is in no run, a run holding id + 1 must start there, so an exact lookup is
        // enough.
        auto above = runs.find(id + 1);
        if (above != runs.end()) {
            high = above->second;
            runs.erase(above);
        }
    }
    runs[low] = high;
}

// Splits the run around id: taking -5 out of -7..-4 leaves -7..-6 and -4..-4. At an end of the run
// only one part remains, a run of one id vanishes, and an id in no run is ignored.
void RemoveFromRuns(IdRuns& runs, int32_t id) {
    auto it = RunHolding(runs, id);
    if (it == runs.end()) return;
    int32_t low = it->first;
    int32_t high = it->second;
    runs.erase(it);
    if (low < id) runs[low] = id - 1;
    if (id < high) runs[id + 1] = high;
}

}  // namespace

// Returns a negative id that neither the model nor the issued runs hold, and records it as issued.
// With -3 as the lowest temporary id in the model and -6..-4 issued, the search starts at -4,
// meets that run and returns -7. With no negative id in use it returns -1.
int32_t Model::GenerateTemporarlyElementId() {
    // Below the lowest temporary id of the model no element id can be taken, so only the
    // issued ids are skipped: the first free id below `start` is just below its run.
    int32_t start = _temporaryIdsInModel.empty() ? 0 : std::min(0, _temporaryIdsInModel.begin()->first);
    int32_t id = start - 1;
    auto run = RunHolding(_temporarlyElementsId, id);
    if (run != _temporarlyElementsId.end()) id = run->first - 1;
    AddToRuns(_temporarlyElementsId, id);
    return id;
}

void Model::ReleaseTemporarlyId(int32_t id) { RemoveFromRuns(_temporarlyElementsId, id); }

// Entries get rising order numbers, so a bucket stays sorted by the time of adding. Several
// elements may share an id or a temporary id, which is why the one maps to a list and the other to
// a count.
void Model::IndexElement(const std::shared_ptr<Element>& element) {
    _elementsById[element->Id()].push_back(IndexedElement{_nextElementOrder++, element});
    ++_temporaryIdsInModel[element->TemporarlyId()];
}

// Looks the entry up by the element's present id, so an id change has to go through
// ElementIdsChanged first. The match is by address, since other elements can share the id. The
// caller needs its own reference to the element, because erasing the entry drops the index's share
// before TemporarlyId is read.
void Model::UnindexElement(const Element& element) {
    auto bucket = _elementsById.find(element.Id());
    if (bucket != _elementsById.end()) {
        auto& entries = bucket->second;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const IndexedElement& e) { return e.Value.get() == &element; });
        if (it != entries.end()) entries.erase(it);
        if (entries.empty()) _elementsById.erase(bucket);
    }
    // The key goes when its count reaches zero, because GenerateTemporarlyElementId takes the
    // first key as the lowest id in the model, and a leftover would push new ids further down.
    auto count = _temporaryIdsInModel.find(element.TemporarlyId());
    if (count != _temporaryIdsInModel.end() && --count->second <= 0) _temporaryIdsInModel.erase(count);
}

void Model::ClearElementIndex() {
    _elementsById.clear();
    _temporaryIdsInModel.clear();
}

// To be called once the element already carries its new ids; the old ones serve to find its entry
// and its count.
void Model::ElementIdsChanged(const Element& element, int32_t oldId, int32_t oldTemporarlyId) {
    // Only an element the model added is indexed; one that merely names this model is not.
    auto bucket = _elementsById.find(oldId);
    if (bucket == _elementsById.end()) return;
    auto& entries = bucket->second;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const IndexedElement& e) { return e.Value.get() == &element; });
    if (it == entries.end()) return;
    if (oldTemporarlyId != element.TemporarlyId()) {
        auto count = _temporaryIdsInModel.find(oldTemporarlyId);
        if (count != _temporaryIdsInModel.end() && --count->second <= 0) _temporaryIdsInModel.erase(count);
        ++_temporaryIdsInModel[element.TemporarlyId()];
    }
    if (oldId == element.Id()) return;
    // Moved out whole, the entry keeps its order number and its hold on the element while it is
    // between buckets.
    IndexedElement moved = std::move(*it);
    entries.erase(it);
    if (entries.empty()) _elementsById.erase(bucket);
    auto& target = _elementsById[element.Id()];
    // The original order number decides the place, so a changed id does not make an element the
    // latest of its new bucket. An entry with order 5 entering a bucket with 2 and 9 goes between
    // them.
    auto at = std::upper_bound(target.begin(), target.end(), moved.Order,
                               [](uint64_t order, const IndexedElement& e) { return order < e.Order; });
    target.insert(at, std::move(moved));
}

// When elements share the id, the one added last wins, as buckets are sorted by order number.
std::shared_ptr<Element> Model::LastElementById(int32_t id) const {
    auto bucket = _elementsById.find(id);
    if (bucket == _elementsById.end() || bucket->second.empty()) return nullptr;
    return bucket->second.back().Value;
}

void Model::AppendElementsById(int32_t id, std::vector<std::shared_ptr<Element>>& out) const {
    auto bucket = _elementsById.find(id);
    if (bucket == _elementsById.end()) return;
    for (const auto& entry : bucket->second) out.push_back(entry.Value);
}

// Results come in the order in which the elements were added to the model, not in the order of the
// ids asked for. Unknown ids are skipped.
std::vector<std::shared_ptr<Element>> Model::ElementsWithIds(const std::vector<int32_t>& ids) const {
    std::vector<const IndexedElement*> found;
    for (int32_t id : ids) {
        auto bucket = _elementsById.find(id);
        if (bucket == _elementsById.end()) continue;
        for (const auto& entry : bucket->second) found.push_back(&entry);
    }
    // Order numbers differ between entries, so sorting puts equal pointers side by side, as unique
    // requires. Asking for ids 7 and 7 collects the same entry twice and returns it once.
    std::sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->Order < b->Order; });
    // A repeated id finds the same elements again.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::shared_ptr<Element>> result;
    result.reserve(found.size());
    for (const auto* entry : found) result.push_back(entry->Value);
    return result;
}

// ---- Players and master election --------------------------------------------------------------

std::vector<std::shared_ptr<Player>> Model::Players() const {
    // Callers get a copy made under the lock and can loop over it without holding the lock
    // themselves.
    auto scope = ReadWriteLockExtension::Read(&_lockPlayers);
    return _players;
}

std::shared_ptr<Player> Model::PlayerById(int32_t id) const {
    // Id 0 finds nobody, even if a listed player has it.
    if (id == 0) return nullptr;
    for (const auto& player : Players())
        if (player->Id() == id) return player;
    return nullptr;
}

// Both callers hold the write lock on the players. An empty name or avatar leaves the present one
// as it is. The matching players are returned so that AnnounceRefreshed can report them after the
// lock is released.
std::vector<std::shared_ptr<Player>> Model::RefreshPlayerProperties(int32_t id, const std::string& displayName,
                                                                    const std::string& avatarUri) {
    std::vector<std::shared_ptr<Player>> refreshed;
    for (const auto& player : _players) {
        if (player->Id() != id) continue;
        if (!avatarUri.empty()) player->SetAvatarUri(avatarUri);
        if (!displayName.empty()) player->SetDisplayName(displayName);
        refreshed.push_back(player);
    }
    return refreshed;
}

void Model::AnnounceRefreshed(const std::vector<std::shared_ptr<Player>>& players,
                              const std::function<void(const std::shared_ptr<Player>&)>& callback) {
    // The callback comes first, while the event is only queued. Known players whose data was
    // refreshed are announced as joined too, not just new ones.
    for (const auto& player : players) {
        if (callback) callback(player);
        EventManager::Instance().Queue(std::make_shared<Events::PlayerJoinedEvent>(player));
    }
}

// A player whose id is already listed only has its name and avatar refreshed; steamId applies to a
// new player alone.
void Model::JoinPlayer(int32_t id, const std::string& displayName, const std::string& avatarUri,
                       const std::function<void(const std::shared_ptr<Player>&)>& callback, int64_t steamId) {
    std::vector<std::shared_ptr<Player>> refreshed;
    {
        auto scope = ReadWriteLockExtension::Write(&_lockPlayers);
        bool known = std::any_of(_players.begin(), _players.end(), [&](const auto& p) { return p->Id() == id; });
        if (!known) {
            auto player = std::make_shared<Player>(this);
            player->SetId(id);
            player->SetSteamId(steamId);
            _players.push_back(player);
            Log::Debug("Added player '{0} (id:{1})'.", displayName, id);
        }
        refreshed = RefreshPlayerProperties(id, displayName, avatarUri);
    }
    // The callback may read the players, so it runs once the lock is released.
    AnnounceRefreshed(refreshed, callback);
}

// Matches in two steps. A network id already listed means a known member, and the other connection
// data is left alone. Otherwise a listed player with the same user id, such as one who left but
// kept a seat, is brought back online under the new network id. Only when that fails too is a
// player added.
void Model::JoinNetworkPlayer(int32_t id, const std::string& displayName, int32_t networkId,
                              const std::string& avatarUri, ClientPlatformType platform, bool isMaster,
                              int64_t steamId) {
    std::vector<std::shared_ptr<Player>> refreshed;
    {
        auto scope = ReadWriteLockExtension::Write(&_lockPlayers);
        bool knownMember =
            std::any_of(_players.begin(), _players.end(), [&](const auto& p) { return p->NetworkId() == networkId; });
        if (!knownMember) {
            bool knownUser = false;
            for (const auto& player : _players) {
                if (player->Id() != id) continue;
                knownUser = true;
                player->SetStatus(PlayerStatus::Online);
                player->SetNetworkId(networkId);
                player->SetIsMaster(isMaster);
                player->SetSteamId(steamId);
                player->SetPlatform(platform);
            }
            if (!knownUser) {
                auto player = std::make_shared<Player>(this);
                player->SetId(id);
                player->SetSteamId(steamId);
                player->SetStatus(PlayerStatus::Online);
                player->SetNetworkId(networkId);
                player->SetIsMaster(isMaster);
                player->SetPlatform(platform);
                _players.push_back(player);
                Log::Debug("Added network player '{0} (id:{1}, network:{2})'.", displayName, id, networkId);
            }
        }
        refreshed = RefreshPlayerProperties(id, displayName, avatarUri);
    }
    AnnounceRefreshed(refreshed, nullptr);
}

void Model::LeavePlayer(int32_t networkPlayerId) {
    std::shared_ptr<Player> player;
    for (const auto& p : Players())
        if (p->NetworkId() == networkPlayerId) {
            player = p;
            break;
        }
    if (!player) return;
    player->SetPlatform(ClientPlatformType::Undefined);
    player->SetStatus(PlayerStatus::Offline);
    // A seated player stays listed as Offline, so the seat keeps its player and a return finds the
    // same record. An unseated one is removed, except for the current player.
    if (auto seat = player->Seat()) {
        EventManager::Instance().Raise(std::make_shared<Events::SeatUpdatedEvent>(seat));
    } else if (player != _currentPlayer) {
        auto scope = ReadWriteLockExtension::Write(&_lockPlayers);
        _players.erase(std::remove(_players.begin(), _players.end(), player), _players.end());
    }
    Log::Debug("Player '{0} ({1})' left the game.", player->DisplayName(), player->UniqueId());
    EventManager::Instance().Queue(std::make_shared<Events::PlayerLeftEvent>(player));
    // The election has to follow the status change: a departed master may still carry the flag,
    // but TakenMaster passes over offline players. The outcome then decides whether this client
    // releases the leaver's elements.
    InitializeMasterClient();
    if (_currentPlayer->IsMaster()) ReleaseElementsByPlayerAction(this, player).Execute();
}

void Model::MergePlayers(const std::vector<TablePlayer>& players) {
    for (const auto& player : players) JoinPlayer(player.UserId, player.DisplayName, player.AvatarUri, nullptr, 0);
}

namespace {
bool SeatedOnline(const Player& player) { return player.IsOnline() && player.Seat(); }

// The master already taken: the first flagged, online, seated player of the list.
std::shared_ptr<Player> TakenMaster(const std::vector<std::shared_ptr<Player>>& players) {
    for (const auto& player : players)
        if (player->IsMaster() && SeatedOnline(*player)) return player;
    return nullptr;
}

// The lowest actor number among the seated online players; none without one.
std::optional<int32_t> LowestSeatedActor(const std::vector<std::shared_ptr<Player>>& players, bool log) {
    // Stays empty when nobody is both seated and online. With players 3 and 7 seated and online
    // and player 1 unseated, the result is 3.
    std::optional<int32_t> lowest;
    for (const auto& player : players) {
        auto seat = player->Seat();
        if (log)
            Log::Debug("<color=orange>player {0}, id {1}, player.Status {2}, player seat '{3}'.</color>",
                       player->DisplayName(), player->Id(), player->Status(),
                       seat ? seat->Color() : SeatColor::Unknown);
        if (seat && player->IsOnline()) lowest = std::min(lowest.value_or(INT32_MAX), player->NetworkId());
    }
    return lowest;
}
}  // namespace

// Answers whether the claimant would be master, without changing a flag. Outside the local modes,
// a master already taken decides the matter, and an offline or unseated claimant is refused. If
// seated players 3 and 7 are online and no master is taken, 3 passes in either case, but 7 only
// when standing is true.
bool Model::ElectsMaster(const Player& claimant, bool standing) const {
    const bool localOnly = _mode == ModelMode::Preview || _mode == ModelMode::Setup ||
                           (_mode == ModelMode::Demo && Config::Instance().PlayMode() != PlayMode::Online);
    if (localOnly) return &claimant == _currentPlayer.get();
    const auto players = Players();
    if (auto taken = TakenMaster(players)) return taken.get() == &claimant;
    if (!SeatedOnline(claimant)) return false;
    if (standing) return true;
    return LowestSeatedActor(players, false) == claimant.NetworkId();
}

// Sets only the current player's flag, never that of another player. Finding a master already
// taken ends the call, so the physics, the notification and the property sync below are skipped.
void Model::InitializeMasterClient() {
    const auto& current = _currentPlayer;
    bool localOnly = _mode == ModelMode::Preview || _mode == ModelMode::Setup ||
                     (_mode == ModelMode::Demo && Config::Instance().PlayMode() != PlayMode::Online);
    auto players = Players();
    if (localOnly) {
        current->SetIsMaster(true);
    } else {
        if (auto taken = TakenMaster(players)) {
            Log::Debug("<color=orange>InitializeMasterClient: Found master! player id {0}.</color>", taken->Id());
            return;
        }
        const auto lowest = LowestSeatedActor(players, true);
        const int32_t minId = lowest.value_or(INT32_MAX);
        // The test of lowest keeps the current player from becoming master when nobody is seated
        // and online; INT32_MAX is then just a filler for the comparison and the log.
        current->SetIsMaster(lowest && current->NetworkId() == minId);
        Log::Debug("<color=orange>CurrentUser.IsMaster {0}. minId {1}, model.CurrentPlayer.NetworkId {2}</color>",
                   current->IsMaster(), minId, current->NetworkId());
    }
    if (current->IsMaster()) {
        // Elements whose state asks for physics are gathered first and handed over together,
        // before the change of master is announced.
        std::vector<std::shared_ptr<Element>> falling;
        for (const auto& element : _elements)
            if (element && element->State() && element->State()->SimulatePhysics()) falling.push_back(element);
        ModelExtensions::SimulatePhysics(this, falling);
        MasterChangedNotification::Instance()->Notify(this, current->Id());
    }
    if (_connection) _connection->SyncPlayerProperties();
}

void Model::UpdateCurrentPlayerId(int32_t playerId) { _currentPlayer->SetId(playerId); }

int32_t Model::GetScoringMasterId() const {
    if (_connection) return _connection->GetScoringMasterId();
    return -1;
}

void Model::ClearScoringMaster() {
    if (_connection) _connection->ClearScoringMaster();
}

// The current player stays, reset to offline with network id -1. The others are collected under
// the lock but disposed after it, so Dispose does not run while the list is locked.
void Model::ClearPlayers() {
    std::vector<std::shared_ptr<Player>> removed;
    {
        auto scope = ReadWriteLockExtension::Write(&_lockPlayers);
        for (const auto& player : _players) {
            if (player == _currentPlayer) {
                player->SetIsMaster(false);
                player->SetStatus(PlayerStatus::Offline);
                player->SetNetworkId(-1);
                player->SetSteamId(0);
            } else {
                removed.push_back(player);
            }
        }
        _players.erase(std::remove_if(_players.begin(), _players.end(),
                                      [&](const auto& p) { return p != _currentPlayer; }),
                       _players.end());
    }
    for (const auto& player : removed) player->Dispose();
}

void Model::NotifyPlayers() {
    if (!_firstStart) return;
    // Cleared before the action runs, so a later Start, or one made from within the action, does
    // not enter the game again.
    _firstStart = false;
    GameEnterAction(this).Execute();
}

// ---- Seats ------------------------------------------------------------------------------------

bool Model::HasPlayersOnseats() const {
    return std::any_of(_seats.begin(), _seats.end(), [](const auto& seat) { return seat->HasPlayer(); });
}

// Brings the seats in line with the list, matching by position. With seats 1, 2 and 3 and a list
// of 2 and 4, seats 3 and 1 are disposed, 2 is updated in place and 4 is added. pending begins as
// the whole list in position order and loses an entry for each seat it matches, so what remains is
// to be added.
void Model::InitializeSeats(const std::vector<GameTableSeat>& seats) {
    std::vector<const GameTableSeat*> pending;
    for (const auto& entry : seats) pending.push_back(&entry);
    std::stable_sort(pending.begin(), pending.end(),
                     [](const GameTableSeat* a, const GameTableSeat* b) { return a->Position < b->Position; });

    // Going backwards keeps the indexes still to be visited valid when a seat is erased. The
    // copied pointer keeps the seat alive for its Dispose after it has left the list.
    for (size_t i = _seats.size(); i-- > 0;) {
        auto seat = _seats[i];
        auto entry = std::find_if(seats.begin(), seats.end(),
                                  [&](const GameTableSeat& s) { return s.Position == seat->PositionNo(); });
        if (entry == seats.end()) {
            _seats.erase(_seats.begin() + static_cast<std::ptrdiff_t>(i));
            seat->Dispose();
            continue;
        }
        // The seated player keeps the views it had here when it later stands up.
        if (seat->HasPlayer()) seat->Player()->SetCameraPresets(seat->CameraPresets());
        seat->SetColorValue(entry->Color);
        seat->SetPlayerId(entry->PlayerId);
        seat->SetCameraPresets(entry->Cameras.empty() ? nullptr : &entry->Cameras);
        seat->SetTurnTimeTotal(entry->TurnTimeTotal);
        auto left = std::find_if(pending.begin(), pending.end(),
                                 [&](const GameTableSeat* s) { return s->Position == seat->PositionNo(); });
        if (left != pending.end()) pending.erase(left);
    }

    for (const auto* entry : pending)
        AddSeat(entry->Position, entry->Color, ReadSeatDefaultCamera(*entry),
                entry->Cameras.empty() ? nullptr : &entry->Cameras, entry->TurnTimeTotal, entry->PlayerId);
    // Kept seats may have received another player id, so the players' seat pointers are rebuilt
    // even if AddSeat was not called.
    UpdatePlayersSeats();
    EventManager::Instance().Queue(std::make_shared<Events::SeatsRefreshedEvent>(this));
}

std::shared_ptr<CameraSettings> Model::ReadSeatDefaultCamera(const GameTableSeat& seat) {
    try {
        return CameraSettingsExtension::FromJson(seat.DefaultCamera);
    } catch (const std::exception& error) {
        // One unreadable view costs that seat its default view, never the whole seat list.
        Log::Warn(Format("Unreadable default camera of seat {0}", seat.Position), error);
        return nullptr;
    }
}

// Keeps positions unique: a seat already at this position has its values overwritten, and no
// second one is added.
std::shared_ptr<Seat> Model::AddSeat(int32_t position, SeatColor color, std::shared_ptr<CameraSettings> defaultCamera,
                                     const std::vector<std::shared_ptr<CameraSettings>>* cameraPresets,
                                     int64_t turnTimeTotal, std::optional<int32_t> playerId) {
    std::shared_ptr<Seat> seat;
    for (const auto& s : _seats)
        if (s->PositionNo() == position) {
            seat = s;
            break;
        }
    if (!seat) {
        seat = std::make_shared<Seat>(this);
        seat->SetPositionNo(position);
        seat->Init();
        _seats.push_back(seat);
        Log::Debug("Seat '{0}' (position: '{1}', player: '{2}') added.", color, position, playerId);
    }
    seat->SetColorValue(color);
    seat->SetPlayerId(playerId);
    seat->SetDefaultCamera(std::move(defaultCamera));
    seat->SetCameraPresets(cameraPresets);
    seat->SetTurnTimeTotal(turnTimeTotal);
    UpdatePlayersSeats();
    return seat;
}

// Takes the first available colour that no seat uses and the position after the highest, so seats
// at 1, 2 and 5 lead to 6. Returns null once there are as many seats as available colours.
std::shared_ptr<Seat> Model::AddNewSeat() {
    if (_seats.size() >= SeatColorExtension::AvailableColors.size()) return nullptr;
    SeatColor color = SeatColor::Unknown;
    for (auto candidate : SeatColorExtension::AvailableColors) {
        bool used = std::any_of(_seats.begin(), _seats.end(), [&](const auto& s) { return s->Color() == candidate; });
        if (!used) {
            color = candidate;
            break;
        }
    }
    // A table without seats starts at position 1.
    int32_t position = 0;
    for (const auto& seat : _seats) position = std::max(position, seat->PositionNo());
    ++position;
    auto seat = AddSeat(position, color, std::make_shared<CameraSettings>(), nullptr, 0, std::nullopt);
    UpdatePlayersSeats();
    return seat;
}

// Closes the gap in the numbering: removing 2 from seats 1 to 4 turns 3 into 2 and 4 into 3. A
// seat that is not in the list is ignored.
void Model::RemoveSeat(const std::shared_ptr<Seat>& seat) {
    if (!seat) return;
    auto it = std::find(_seats.begin(), _seats.end(), seat);
    if (it == _seats.end()) return;
    int32_t removed = seat->PositionNo();
    _seats.erase(it);
    // The elements of its hand lie on the table again: they name no seat.
    RenumberHand(*seat, removed, std::nullopt);
    // Comes after the hand was renumbered, because RenumberHand reads the seat's elements.
    seat->Dispose();
    for (const auto& other : _seats) {
        if (other->PositionNo() <= removed) continue;
        int32_t old = other->PositionNo();
        other->SetPositionNo(old - 1);
        // The hand's elements record the seat's position, so they move with it.
        RenumberHand(*other, old, old - 1);
    }
    UpdatePlayersSeats();
}

// Touches only elements of this hand whose state records oldPosition. Going by hand matters in
// RemoveSeat: elements moved from 4 to 3 belong to another hand than those moved from 3 to 2, so
// none is moved twice.
void Model::RenumberHand(Seat& seat, int32_t oldPosition, std::optional<int32_t> newPosition) {
    for (const auto& element : seat.Elements()) {
        auto state = element ? element->State() : nullptr;
        if (state && state->Seat() == oldPosition) state->SetSeat(newPosition);
    }
}

// Rebuilds the seat pointers from the player ids that the seats hold. The first seat with a
// matching id wins, and a player without one gets null. It has to follow changes to the seat list
// or to a seat's player id, or players would keep a stale seat.
void Model::UpdatePlayersSeats() {
    for (const auto& player : _players) {
        std::shared_ptr<Seat> found;
        for (const auto& seat : _seats)
            if (seat->PlayerId() && *seat->PlayerId() == player->Id()) {
                found = seat;
                break;
            }
        player->SetSeat(found);
    }
}

// ---- Turn control -----------------------------------------------------------------------------

void Model::InitializeTurnControl(TurnbasedMode mode, std::shared_ptr<TurnbasedStateInfo> state) {
    // The previous control is disposed before its successor is constructed and takes over the
    // given state.
    if (_turnControl) _turnControl->Dispose();
    Log::Debug("Initialize Turn Control");
    _turnControl = std::make_shared<cv::TurnControl>(this, mode, std::move(state));
}

void Model::UpdateTurnControl(TurnActionSource) { UpdateTurnControl(); }

void Model::UpdateTurnControl() {
    // An unseated current player causes no event. The event is queued, so subscribers see it at
    // the next ProcessQueue and not during this call.
    if (auto seat = _currentPlayer->Seat())
        EventManager::Instance().Queue(std::make_shared<Events::UpdateTurnbasedEvent>(seat));
}

// ---- Game and party ---------------------------------------------------------------------------

void Model::InitializeGame(std::shared_ptr<ModelInfo> info, std::shared_ptr<SetupInfo> setup,
                           std::shared_ptr<GameRulesInfo> rules, std::optional<int32_t> gamePartyId,
                           GamePartyStatus gamePartyStatus, DateTime statusModificationTimeUtc,
                           GamePartyScores scores) {
    // Info and setup are replaced before the new Game is constructed, so through this model it
    // meets the new values and not those of the game before.
    _info = std::move(info);
    _setup = std::move(setup);
    if (_currentGame) _currentGame->Dispose();
    Log::Debug("InitializeGame: partyId {0}, gamePartyStatus {1}", gamePartyId, gamePartyStatus);
    _currentGame = std::make_shared<Game>(this, std::move(rules), gamePartyId, gamePartyStatus,
                                          statusModificationTimeUtc, std::move(scores));
    if (_mode == ModelMode::Demo) InitializeMasterClient();
}

// ---- Chat and network sounds ------------------------------------------------------------------

void Model::LoadChatLog() {
    // Needs both a content id and one of these modes; in Preview or Setup, for example, the call
    // only logs that it was dropped.
    if (_contentId && (_mode == ModelMode::Game || _mode == ModelMode::Demo || _mode == ModelMode::DemoGame)) {
        LoadChatLogAction(*_contentId, this).Execute();
        return;
    }
    Log::Debug("LoadChatLog command abort. ContentId {0}, Mode {1}", _contentId, _mode);
}

void Model::PlayNetworkSounds(const std::string& alias, const std::vector<std::shared_ptr<Element>>& elements) {
    // Without the right to interact with the scene the call is dropped silently, unlike
    // LoadChatLog, which logs it.
    if (!_currentPlayer || !_currentPlayer->AbleInteractWithScene()) return;
    PlayNetworkSoundsAction(this, alias, elements).Execute();
}

}  // namespace cv
