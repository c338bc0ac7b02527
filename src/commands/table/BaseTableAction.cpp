// The table build: the model filled from a table and party description in a fixed order (local
// play, host and players, seats, elements by kind, bags, decks, hands, game, text statuses,
// turn control).
#include "commands/table/BaseTableAction.h"

#include <algorithm>
#include <unordered_map>

#include "base/Format.h"
#include "base/Log.h"
#include "commands/element/DeselectElementsAction.h"
#include "model/Config.h"
#include "model/containers/ContainerBase.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/loading/GameStateProvider.h"
#include "model/loading/LoadSetupAction.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/players/UserTextStatus.h"
#include "model/Utils.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(BaseTableAction::ApiResponse, Manifest, ElementsBehaviour, Elements, Seats, Players, GameTableId,
               GamePartyId, Status, SetupName, SetupId, SetupPublicId, GameName, TitleImageUrl, PlayersMin, PlayersMax,
               BundleUrl, BundleSize, StatusModificationTimeUtc, SetupSettings, ZeroCamera, SetupTextStatuses,
               TurnbasedInfo, TurnbasedStateInfo, TableSettings, HostUserId, HostUserName, GameRules, FinishMode,
               Scores)

std::shared_ptr<BaseTableAction::ApiResponse> BaseTableAction::LastResponse;

// Gives an empty list when the response has no manifest, so callers can loop without a check. That
// list is static because a reference is returned and has to stay valid after the call.
const std::vector<std::shared_ptr<ManifestInfo>>& BaseTableAction::ApiResponse::Manifests() const {
    static const std::vector<std::shared_ptr<ManifestInfo>> none;
    return Manifest ? *Manifest : none;
}

namespace {

using ManifestIndex = std::unordered_map<int64_t, std::shared_ptr<ManifestInfo>>;

// The first manifest of each element id, so that every record costs one look-up.
ManifestIndex IndexManifests(const std::vector<std::shared_ptr<ManifestInfo>>& manifests) {
    ManifestIndex index;
    index.reserve(manifests.size());
    // emplace leaves an existing entry alone, which is what makes the first manifest win: of two
    // with element id 7, the second is ignored. Assigning through [] would keep the last one.
    for (const auto& m : manifests)
        if (m) index.emplace(m->ElementId, m);
    return index;
}

// Records hold a 32-bit element id while the index is keyed by 64 bits, hence the cast. An unknown
// id gives null, which the callers test for.
std::shared_ptr<ManifestInfo> Find(const ManifestIndex& index, int32_t elementId) {
    auto found = index.find(static_cast<int64_t>(elementId));
    return found == index.end() ? nullptr : found->second;
}

// A response without settings allows hands. The play mode and the setup both ask here, so they
// cannot disagree.
bool AllowHand(const BaseTableAction::ApiResponse& response) {
    return response.SetupSettings ? response.SetupSettings->AllowHand : true;
}

std::string Quoted(const ElementSetupState& record) {
    return Format("Id: '{0}-{1}', Properties: '{2}'", record.GameSetupElementId, record.ElementId, record.Properties);
}

}  // namespace

std::shared_ptr<Model::ModelInfo> BaseTableAction::MakeInfo(const ApiResponse& response) {
    auto info = std::make_shared<Model::ModelInfo>();
    info->Title = response.GameName;
    info->Description = response.SetupName;
    info->TitleImageUrl = response.TitleImageUrl;
    info->Description2 = Model::LoadSetupAction::PlayersLine(response.PlayersMin, response.PlayersMax);
    return info;
}

std::shared_ptr<Model::SetupInfo> BaseTableAction::MakeSetup(const ApiResponse& response) {
    auto setup = std::make_shared<Model::SetupInfo>();
    setup->Id = response.SetupId;
    setup->PublicId = response.SetupPublicId;
    setup->Title = response.SetupName;
    setup->ZeroCamera = response.ZeroCamera;
    // The bounds are put in order: a response with 6 as minimum and 2 as maximum gives a setup for
    // 2 to 6 players.
    setup->PlayersMin = std::min(response.PlayersMin, response.PlayersMax);
    setup->PlayersMax = std::max(response.PlayersMin, response.PlayersMax);
    setup->BundleUrl = response.BundleUrl;
    setup->BundleSize = response.BundleSize;
    setup->AllowHand = AllowHand(response);
    setup->AllowDecks = response.SetupSettings ? response.SetupSettings->AllowDecks : true;
    setup->SetupStatuses = response.SetupTextStatuses;
    setup->TurnbasedInfo = response.TurnbasedInfo;
    setup->TableSettings = response.TableSettings;
    setup->FinishMode = response.FinishMode;
    return setup;
}

void BaseTableAction::InitializeGame(const ApiResponse& response) {
    _model->InitializeGame(MakeInfo(response), MakeSetup(response), response.GameRules, response.GamePartyId,
                           response.Status, response.StatusModificationTimeUtc, response.Scores);
}

// Rewrites the response so that the rest of Process can treat a game on one device like any other
// table: it generates the elements, trims the seats, picks the play mode and fills in the turn,
// the local player, the party id and the status. It has to run before Process reads any of these.
void BaseTableAction::PrepareLocalPlay(ApiResponse& response) {
    response.Elements = GenerateGameState(response);

    std::vector<GameTableSeat> seats = response.Seats.value_or(std::vector<GameTableSeat>{});
    // Sorted by position so that trimming drops the highest positions. With seats at 3, 1 and 2
    // and two players, the seats at 1 and 2 stay.
    std::stable_sort(seats.begin(), seats.end(),
                     [](const GameTableSeat& a, const GameTableSeat& b) { return a.Position < b.Position; });
    const int32_t playersNum = _model->PlayersNum();
    if (playersNum >= 0) {
        if (seats.size() > static_cast<size_t>(playersNum)) seats.resize(static_cast<size_t>(playersNum));
        response.Seats = seats;
        response.PlayersMin = playersNum;
        response.PlayersMax = playersNum;
    }

    std::vector<std::string> cameras;
    for (const auto& seat : seats) cameras.push_back(seat.DefaultCamera);
    const bool moreThanOne = cameras.size() > 1;
    // With no cameras the predicate never runs, so cameras[0] is not read from an empty list.
    const bool differ = std::any_of(cameras.begin(), cameras.end(), [&](const std::string& c) { return c != cameras[0]; });
    Log::Debug(Format(">>> Seat cameras count: {0}", cameras.size()));
    for (const auto& camera : cameras) Log::Debug(">>> Seat camera: " + camera);
    Log::Debug(Format(">>> Allow hand: {0}", AllowHand(response)));
    Log::Debug(Format(">>> More than one camera: {0}", moreThanOne));
    Log::Debug(Format(">>> Cams does not match: {0}", differ));

    PlayMode mode = PlayMode::Solo;
    // One seat or none is Solo. With more, different cameras or allowed hands give HotSeat, while
    // two seats sharing one camera with hands off stay Solo.
    if (moreThanOne) mode = differ || AllowHand(response) ? PlayMode::HotSeat : PlayMode::Solo;
    Config::Instance().SetPlayMode(mode);
    Log::Debug(Format(">>> Play mode: {0}", mode));

    // The seat of the lowest position, whatever the order of the list: with every seat kept
    // (-1) the list was not replaced by the ordered one.
    GameTableSeat* first = nullptr;
    auto byPosition = [](const GameTableSeat& a, const GameTableSeat& b) { return a.Position < b.Position; };
    // Points into response.Seats rather than the sorted copy, since the player id written through
    // it below must reach the response. The list must not be resized before that.
    if (response.Seats && !response.Seats->empty())
        first = &*std::min_element(response.Seats->begin(), response.Seats->end(), byPosition);
    SeatColor current = SeatColor::Unknown;
    if (response.Seats) {
        if (first) current = first->Color;
        Log::Debug(Format(">>> Seats count: {0}", response.Seats->size()));
        Log::Debug(Format(">>> Current player color: {0}", current));
    }
    if (!response.TurnbasedStateInfo) {
        response.TurnbasedStateInfo = std::make_shared<cv::TurnbasedStateInfo>();
        response.TurnbasedStateInfo->CurrentPlayerColor = current;
        // Step 1 follows a setup's free first step; a setup of one step has only step 0, and
        // with no step current the turn would never pass.
        const bool hasStepOne = response.TurnbasedInfo && response.TurnbasedInfo->Steps.size() > 1;
        response.TurnbasedStateInfo->CurrentStepIdx = hasStepOne ? 1 : 0;
    }
    if (!response.Players.empty()) {
        // The phone's local player is user 1.
        response.Players.front().UserId = 1;
        if (first) first->PlayerId = 1;
    }
    if (!response.GamePartyId) response.GamePartyId = 1;
    response.Status = GamePartyStatus::Playing;
}

// Turns an exception from the build into a log entry and false, and clears the elements so that no
// half-built table remains. A null response counts as success, because Process returns at once for
// it.
bool BaseTableAction::ProcessContained(const std::shared_ptr<ApiResponse>& response, int64_t tableId) {
    try {
        Process(response);
        return true;
    } catch (const std::exception& e) {
        Log::Error(Format("Failed to load model by table. Id: '{0}'", tableId), e);
        _model->ClearElements();
        return false;
    }
}

// The order matters. The response is corrected first (local play, saved turn, saved cameras), then
// seats are made from it, then elements, whose hands need the seats. The corrections are made in
// the response itself, so the caller's object changes too.
void BaseTableAction::Process(const std::shared_ptr<ApiResponse>& responsePtr) {
    if (!responsePtr) return;
    ApiResponse& response = *responsePtr;
    // A reference, so the play mode that PrepareLocalPlay sets is seen by the hot-seat test
    // further down.
    const Config& config = Config::Instance();

    if (config.IsMobile() && config.PlayMode() != PlayMode::Online) PrepareLocalPlay(response);

    _model->ClearElements();
    // Compared while the model still has the old setup, so this stands before InitializeGame. A
    // first load has no setup to unload, and loading the same setup again raises no unload event.
    if (_model->Setup() && response.SetupId != _model->Setup()->Id)
        EventManager::Instance().Raise(
            std::make_shared<Model::Events::ModelUnloadRresourcesEvent>(_model, _model->CurrentPlayer()));

    _model->SetHostUserId(response.HostUserId);
    _model->SetHostUserName(response.HostUserName);
    _model->MergePlayers(response.Players);

    std::shared_ptr<LocalSaveState> saved;
    if (const auto& provider = _model->StateProvider()) saved = provider->GetState();
    // On a reload the saved turn is ignored and the response's own stands. Otherwise the saved
    // colour replaces it, unless it is Unknown.
    if (saved && !_reload && saved->TurnbasedCurrentPlayer != SeatColor::Unknown) {
        if (!response.TurnbasedStateInfo) response.TurnbasedStateInfo = std::make_shared<cv::TurnbasedStateInfo>();
        response.TurnbasedStateInfo->CurrentPlayerColor = saved->TurnbasedCurrentPlayer;
    }
    // Runs after the saved turn is applied, because it follows that colour, and overrides the seat
    // chosen by PrepareLocalPlay. If the save gives the turn to the seat at position 2, user 1
    // leaves the seat at 1 and takes the one at 2.
    if (config.IsMobile() && config.PlayMode() == PlayMode::HotSeat && !_reload && response.Seats) {
        // The one local user sits at the seat whose turn it is.
        const SeatColor turn =
            response.TurnbasedStateInfo ? response.TurnbasedStateInfo->CurrentPlayerColor : SeatColor::Unknown;
        for (auto& seat : *response.Seats)
            seat.PlayerId = seat.Color == turn ? std::optional<int32_t>(1) : std::nullopt;
    }
    // Saved cameras are applied on a reload as well, unlike the saved turn and elements. Seats of
    // a colour the save lacks keep their own.
    if (saved && saved->CameraSerttings && response.Seats) {
        for (auto& seat : *response.Seats) {
            auto found = saved->CameraSerttings->find(seat.Color);
            if (found == saved->CameraSerttings->end()) continue;
            seat.Cameras = found->second;
        }
    }

    _model->InitializeSeats(response.Seats.value_or(std::vector<GameTableSeat>{}));

    // A list that is present sets the deck manifest, an empty one clearing it.
    if (response.Manifest) {
        std::shared_ptr<ManifestInfo> deck;
        for (const auto& m : *response.Manifest)
            if (m && m->ElementType == GameElementType::Decks) {
                deck = m;
                break;
            }
        _model->SetDeckManifest(deck);
    }

    if (!response.Elements.empty() && response.Manifest && !response.Manifest->empty()) {
        // The saved list replaces the response's as a whole; the two are not merged.
        const bool fromSave = !_reload && saved && saved->Elements;
        BuildElements(response, fromSave ? *saved->Elements : response.Elements);
    }

    InitializeGame(response);

    if (response.Seats) {
        // Text statuses are matched by seat position, not by place in the list. The map points
        // into response.Seats, which does not change while it is in use.
        std::unordered_map<int32_t, const GameTableSeat*> byPosition;
        for (const auto& seat : *response.Seats) byPosition.emplace(seat.Position, &seat);
        for (const auto& seat : _model->Seats()) {
            auto found = byPosition.find(seat->PositionNo());
            if (found == byPosition.end() || !seat->UserTextStatus()) continue;
            seat->UserTextStatus()->Init(found->second->CurrentTextStatus, found->second->HistoryTextStatuses);
        }
    }

    if (response.TurnbasedInfo) {
        _model->InitializeTurnControl(response.TurnbasedInfo->Mode, response.TurnbasedStateInfo);
        if (response.TurnbasedStateInfo && _model->TurnControl() && _model->TurnControl()->State())
            _model->TurnControl()->State()->OnPauseTotalSeconds = response.TurnbasedStateInfo->OnPauseTotalSeconds;
    }

    // The response is kept with the corrections made above, not as it arrived. A build that throws
    // does not get here, so the former one stays.
    LastResponse = responsePtr;

    int32_t seatedOnline = 0;
    for (const auto& player : _model->Players())
        if (player->Seat() && player->IsOnline()) ++seatedOnline;
    if (seatedOnline <= 1 && _model->CurrentPlayer() && _model->CurrentPlayer()->Seat())
        DeselectElementsAction({}).Execute();  // deselecting all leaves the loaded selections as they are
}

// Builds in stages because containers and hands refer to elements that must exist first: plain
// elements, then table and skybox, then bags, then decks, then hands. A member id counts only if
// its element is in the model by the time it is looked up.
void BaseTableAction::BuildElements(ApiResponse& response, const std::vector<ElementSetupState>& source) {
    const ManifestIndex manifests = IndexManifests(response.Manifests());

    std::unordered_map<int64_t, std::shared_ptr<BehaviourInfo>> behaviours;
    // Behaviours are keyed by the public element id, not the element id used for manifests, and
    // here the last of two entries wins.
    for (const auto& entry : response.ElementsBehaviour)
        if (entry.Behaviour) behaviours[entry.PublicElementId] = entry.Behaviour;
    auto behaviourOf = [&](const ManifestInfo& manifest) -> std::shared_ptr<BehaviourInfo> {
        auto found = behaviours.find(manifest.PublicElementId);
        return found == behaviours.end() ? nullptr : found->second;
    };

    const auto player = _model->CurrentPlayer();
    // The set-up of every element before it is added anywhere.
    auto addWithMagnets = [&](const std::shared_ptr<ManifestInfo>& manifest, const ElementSetupState& record) {
        _model->AddByResource(manifest, record.GameSetupElementId, player, [&](const std::shared_ptr<Element>& e) {
            e->SetId(record.GameSetupElementId);
            e->TryStateFromString(record.Properties);
            e->SetMagneticPoints(Utils::GetMagneticPoints(manifest));
            if (auto behaviour = behaviourOf(*manifest)) e->SetBehaviour(behaviour);
        });
    };

    std::vector<const ElementSetupState*> bags;
    std::vector<const ElementSetupState*> decks;
    // The table-or-surface (slot 0) and the skybox (slot 1), in the order first remembered.
    const ElementSetupState* specials[2] = {nullptr, nullptr};
    std::vector<int> specialOrder;
    // A later record replaces an earlier one in its slot, but the slot keeps its place. For table
    // A, skybox B, surface C the order is 0, 1 and slot 0 holds C: C is added, then B, and A is
    // not added at all.
    auto remember = [&](int slot, const ElementSetupState& record) {
        if (!specials[slot]) specialOrder.push_back(slot);
        specials[slot] = &record;
    };

    for (const auto& record : source) {
        auto manifest = Find(manifests, record.ElementId);
        if (!manifest) {
            Log::Warn("Loading game: unable to find manifest by Id. " + Quoted(record));
            continue;
        }
        switch (manifest->ElementType) {
            case GameElementType::Bags: bags.push_back(&record); break;
            case GameElementType::Decks: decks.push_back(&record); break;
            case GameElementType::RandomElement: break;
            case GameElementType::GameTables:
            case GameElementType::Surfaces: remember(0, record); break;
            case GameElementType::Skyboxes: remember(1, record); break;
            default: addWithMagnets(manifest, record); break;
        }
    }

    for (int slot : specialOrder)
        if (auto manifest = Find(manifests, specials[slot]->ElementId)) addWithMagnets(manifest, *specials[slot]);

    for (const auto* record : bags) {
        auto manifest = Find(manifests, record->ElementId);
        if (!manifest) continue;
        auto element = _model->CreateByResource(manifest, record->GameSetupElementId, [&](const std::shared_ptr<Element>& e) {
            e->SetId(record->GameSetupElementId);
            e->TryStateFromString(record->Properties);
            if (auto behaviour = behaviourOf(*manifest)) e->SetBehaviour(behaviour);
        });
        auto bag = std::dynamic_pointer_cast<ContainerBase>(element);
        if (!bag || !bag->ContainerState()) {
            Log::Warn("Loading game: skip incorrect container. " + Quoted(*record));
            continue;
        }
        // Keeps the ids found in the model, in their order, and gives those members the bag's id.
        // A bag listing 4, 9 and 12 with 9 missing ends with 4 and 12. A bag left empty is still
        // added, unlike a deck.
        std::vector<int32_t> members;
        for (int32_t id : bag->ContainerState()->Elements()) {
            auto member = ModelExtensions::ElementById(_model, id);
            if (!member) continue;
            if (member->State()) member->State()->SetDeckId(bag->Id());
            members.push_back(id);
        }
        bag->ContainerState()->SetElements(std::move(members));
        _model->AddElementInternal(bag, player);
    }

    for (const auto* record : decks) {
        auto manifest = Find(manifests, record->ElementId);
        if (!manifest) continue;
        auto element = _model->CreateByResource(manifest, record->GameSetupElementId, [&](const std::shared_ptr<Element>& e) {
            e->SetId(record->GameSetupElementId);
            e->TryStateFromString(record->Properties);
        });
        auto deck = std::dynamic_pointer_cast<Deck>(element);
        if (!deck || !deck->DeckState() || deck->DeckState()->Elements().empty()) {
            Log::Warn("Loading game: skip empty deck. " + Quoted(*record));
            continue;
        }
        std::vector<int32_t> members;
        for (const auto& member : ModelExtensions::ElementsById(_model, deck->DeckState()->Elements())) {
            if (member->State()) member->State()->SetDeckId(deck->Id());
            members.push_back(member->Id());
        }
        // The list had ids, but none belongs to an element in the model, for example 5 and 6 when
        // neither was built. No element has been given this deck's id, so skipping it leaves
        // nothing pointing at it.
        if (members.empty()) {
            Log::Warn("Loading game: skip empty deck. " + Quoted(*record));
            continue;
        }
        deck->DeckState()->SetElements(std::move(members));
        _model->AddElementInternal(deck, player);
    }

    // Hands: the elements of each seat position gathered in one pass, in model order.
    std::unordered_map<int32_t, std::vector<std::shared_ptr<Element>>> hands;
    // Done after the last element is added, so that bags and decks with a seat are gathered too.
    _model->ForEachElement([&](const std::shared_ptr<Element>& element) {
        if (element->State() && element->State()->Seat()) hands[*element->State()->Seat()].push_back(element);
    });
    if (hands.empty()) return;
    // Each seat takes its whole hand in one call; a position that no seat has is passed over.
    for (const auto& seat : _model->Seats()) {
        auto found = hands.find(seat->PositionNo());
        if (found != hands.end()) seat->AddElementsInternal(found->second);
    }
}

}  // namespace cv
