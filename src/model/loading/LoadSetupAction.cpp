/*
 * Fills the model from one setup reply and undoes the work if that fails part way. Execute sends
 * the request; OnComplete parses the reply, checks that the model still wants this setup, takes a
 * BuildStart snapshot and calls Build. If Build throws, UndoBuild uses the snapshot to take out
 * what was added. Build keeps a fixed order: seats must exist before their hands are filled, and
 * manifests and behaviours must be indexed before elements are placed. The outcome is queued as a
 * loaded or an aborted event.
 */
#include "model/loading/LoadSetupAction.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/Utils.h"
#include "service/records/CameraSettings.h"
#include "service/json/JsonRecord.h"
#include "service/web/ApiExtension.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(Model::LoadSetupAction::ApiResponse, Manifest, Seats, Elements, SetupId, SetupPublicId, SetupName,
               GameName, GameGroupId, TitleImageUrl, PlayersMin, PlayersMax, BundleUrl, BundleSize, SetupSettings,
               ZeroCamera, ElementsBehaviour)

Model::LoadSetupAction::LoadSetupAction(Model* model, int64_t setupId) : _setupId(setupId), _model(model) {
    if (!model) throw ArgumentNullException("model");
}

void Model::LoadSetupAction::Execute() {
    auto client = ApiExtension::SetupById(_setupId);
    // With no client no handler will run, so the abort is announced here.
    if (!client) {
        Log::Error("Failed to load model by setup. SetupId: '{0}'", _setupId);
        Aborted();
        return;
    }
    auto self = shared_from_this();  // the handlers hold the action until the reply
    client->AddOnComplete([this, self](IWebClient& c) { OnComplete(c); });
    client->AddOnError([this, self](IWebClient& c) { OnError(c); });
    client->Execute();
}

void Model::LoadSetupAction::OnError(IWebClient& client) {
    const std::string line = Format("Failed to load model by setup. SetupId: '{0}'", _setupId);
    Log::Error(line, client.Error());
    Aborted();
}

void Model::LoadSetupAction::Aborted() {
    // A failed load is announced, so that nobody waits for a setup that never comes.
    EventManager::Instance().Queue(std::make_shared<Events::ModelLoadAbortedEvent>(_model, _model->CurrentPlayer()));
}

std::string Model::LoadSetupAction::PlayersLine(int32_t playersMin, int32_t playersMax) {
    if (playersMin == playersMax) return Format("{0} {1}", playersMin, playersMin > 1 ? "players" : "player");
    return Format("{0}-{1} players", playersMin, playersMax);
}

void Model::LoadSetupAction::OnComplete(IWebClient& client) {
    Log::Debug("Loading model by setup: '{0}'", _setupId);
    std::shared_ptr<ApiResponse> reply;
    try {
        reply = client.Result<ApiResponse>();
    } catch (const std::exception& e) {
        // A malformed reply changes nothing: the model stays as the load's clear left it.
        Log::Error(Format("Failed to load model by setup. SetupId: '{0}'", _setupId), e);
        Aborted();
        return;
    }
    const auto& contentId = _model->ContentId();
    // The model may have turned to other content while the request was out. A reply for setup 12
    // that arrives when the content id is 15 is not built into the model.
    if (reply && contentId && static_cast<int64_t>(reply->SetupId) == *contentId) {
        // Taken before Build touches anything. Seats are kept as pointers, so that UndoBuild can
        // tell old from new by identity; for elements a count is enough.
        const BuildStart start{_model->Seats(), _model->ElementCount(), _model->SetupElementsInfo,
                               _model->DeckManifest()};
        try {
            Build(*reply);
        } catch (const std::exception& e) {
            // A setup that cannot be built is not half shown: what it added goes again.
            Log::Error(Format("Failed to load model by setup. SetupId: '{0}'", _setupId), e);
            UndoBuild(start);
            Aborted();
            return;
        }
    }
    Log::Debug("Model loaded by setup: '{0}'", _setupId);
    EventManager::Instance().Queue(std::make_shared<Events::ModelLoadedEvent>(_model, _model->CurrentPlayer()));
}

void Model::LoadSetupAction::UndoBuild(const BuildStart& start) {
    auto& seats = _model->_seats;
    // Walks backwards, so that erasing an entry shifts only those already visited. With three
    // seats i takes the values 2, 1 and 0 in the body, and the loop ends before a wrapped counter
    // could be used.
    for (size_t i = seats.size(); i-- > 0;) {
        // A copy of the shared pointer, not a reference: it keeps the seat alive after the erase
        // until Dispose has run.
        auto seat = seats[i];
        if (std::find(start.Seats.begin(), start.Seats.end(), seat) != start.Seats.end()) continue;
        // The seats that were there keep their positions: no gap is closed.
        seats.erase(seats.begin() + static_cast<std::ptrdiff_t>(i));
        seat->Dispose();
    }
    // A build only appends, so what it added is the end of the list.
    std::vector<std::shared_ptr<Element>> added;
    // Elements are only collected here and removed further down, since removing them now would
    // change the list being walked. With a start count of 5, indexes 0 to 4 are skipped and 5 is
    // the first one collected.
    _model->ForEachElement([&, index = size_t{0}](const std::shared_ptr<Element>& element) mutable {
        if (index++ >= start.ElementCount) added.push_back(element);
    });
    std::vector<int32_t> addedIds;
    for (const auto& element : added) addedIds.push_back(element->Id());
    // Seats that outlive the undo may have been given new elements by Build, so these ids are
    // taken from them before the elements themselves go.
    for (const auto& seat : seats) seat->RemoveElementsInternal(addedIds);
    for (const auto& element : added) _model->RemoveElementInternal(element);
    // Nobody hears of elements that came and went inside the failed build.
    std::unordered_set<const Element*> gone;
    // Plain addresses are enough for the comparison, because added still owns the elements and no
    // address can be reused meanwhile.
    for (const auto& element : added) gone.insert(element.get());
    // Comes after the removals, so that announcements queued by them are caught as well. An event
    // is dropped only if it has one of the two names, carries an element, and that element is in
    // gone.
    EventManager::Instance().DiscardQueued([&](const Event& e) {
        if (e.Name() != Events::ElementAdded && e.Name() != Events::ElementRemoved) return false;
        const auto* named = dynamic_cast<const EventOf<std::shared_ptr<Element>>*>(&e);
        return named && gone.count(named->Args().get()) > 0;
    });
    _model->SetupElementsInfo = start.SetupElementsInfo;
    _model->SetDeckManifest(start.DeckManifest);
    // Comes last, when seats, elements and deck manifest are back as they were.
    _model->UpdatePlayersSeats();
}

// Takes the reply by non-const reference because it moves the manifest records out of it;
// reply.Manifest must not be read for content afterwards. An exception may leave at any step, and
// OnComplete then undoes the work.
void Model::LoadSetupAction::Build(ApiResponse& reply) {
    std::vector<std::shared_ptr<ManifestInfo>> manifests;
    manifests.reserve(reply.Manifest.size());
    for (auto& m : reply.Manifest) manifests.push_back(std::make_shared<ManifestInfo>(std::move(m)));
    _model->SetupElementsInfo = manifests;

    // Seats in the order of their positions.
    auto seats = reply.Seats;
    // Sorts a copy, as reply.Seats is read again for the hands. The stable sort keeps seats with
    // equal positions in the order of the reply.
    std::stable_sort(seats.begin(), seats.end(),
                     [](const GameTableSeat& a, const GameTableSeat& b) { return a.Position < b.Position; });
    // The camera pointer leads into the local copy, so it is valid only until Build returns.
    for (const auto& seat : seats)
        _model->AddSeat(seat.Position, seat.Color, ReadSeatDefaultCamera(seat), &seat.Cameras, seat.TurnTimeTotal,
                        std::nullopt);

    // The first deck manifest counts. With none in the reply, null is set, so a deck manifest from
    // before does not stay.
    std::shared_ptr<ManifestInfo> deck;
    for (const auto& m : manifests)
        if (m->ElementType == GameElementType::Decks) {
            deck = m;
            break;
        }
    _model->SetDeckManifest(deck);

    // One behaviour object per public element id: the elements of that id share it.
    std::map<int64_t, std::shared_ptr<BehaviourInfo>> behaviours;
    // Entries without a behaviour are left out, so the pointers in the map can be used unchecked
    // below. For a repeated id the last entry wins.
    for (const auto& entry : reply.ElementsBehaviour)
        if (entry.Behaviour) behaviours[entry.PublicElementId] = entry.Behaviour;

    // The first description of each id, so that placing an element costs one look-up.
    std::unordered_map<int64_t, std::shared_ptr<ManifestInfo>> manifestsById;
    manifestsById.reserve(manifests.size());
    // emplace leaves an existing key alone, which is what keeps the first of two equal ids.
    for (const auto& m : manifests) manifestsById.emplace(m->ElementId, m);

    const auto player = _model->CurrentPlayer();
    if (!reply.Elements.empty() && !manifests.empty()) {
        for (const auto& state : reply.Elements) {
            auto found = manifestsById.find(state.ElementId);
            std::shared_ptr<ManifestInfo> manifest = found == manifestsById.end() ? nullptr : found->second;
            // A missing description costs only this element; the rest of the setup still loads.
            if (!manifest) {
                Log::Warn("Loading setup: unable to find manifest by Id. Id: '{0}'", state.ElementId);
                continue;
            }
            auto magneticPoints = Utils::GetMagneticPoints(manifest);
            _model->AddByResource(manifest, state.GameSetupElementId, player, [&](const std::shared_ptr<Element>& e) {
                e->SetId(state.GameSetupElementId);
                // A malformed state text is logged and the element keeps its default state.
                e->TryStateFromString(state.Properties);
                e->SetMagneticPoints(magneticPoints);
                // The behaviour has to be set before the magnetism step, which writes into
                // whichever behaviour the element holds at that moment.
                auto found = behaviours.find(manifest->PublicElementId);
                if (found != behaviours.end()) e->SetBehaviour(found->second);
                if (manifest->ElementType == GameElementType::RandomElement && manifest->RandomElementInfo &&
                    !manifest->RandomElementInfo->ElementIds.empty()) {
                    const auto& ids = manifest->RandomElementInfo->ElementIds;
                    // The group lists element ids while behaviours are keyed by public ids, so the
                    // manifests translate between them. If the group lists 5 and 6, and the
                    // manifest of element 5 has public id 50, a behaviour stored for 50 that
                    // allows magnetism turns it on for the random element.
                    std::unordered_set<int32_t> candidates(ids.begin(), ids.end());
                    std::unordered_set<int32_t> candidatePublicIds;
                    for (const auto& m : manifests)
                        if (candidates.count(static_cast<int32_t>(m->ElementId)))
                            candidatePublicIds.insert(static_cast<int32_t>(m->PublicElementId));
                    bool magnetism = false;
                    for (const auto& [publicId, behaviour] : behaviours)
                        if (candidatePublicIds.count(static_cast<int32_t>(publicId)) && behaviour->AllowMagnetism)
                            magnetism = true;
                    // Written even when false, so a group in which no member allows magnetism
                    // overrides the element's own setting. Where the behaviour is shared, the
                    // other elements of that public id change with it.
                    e->Behaviour()->AllowMagnetism = magnetism;
                }
            });
            Log::Debug("Loading setup: Element added. Id: '{0}', Properties: '{1}'", state.ElementId, state.Properties);
        }

        // Hands are filled after the loop, when the elements have been placed. Seats are matched
        // by position, not by index, because reply.Seats is unsorted; a seat without an entry is
        // left as it is.
        if (!reply.Seats.empty()) {
            for (const auto& seat : _model->Seats()) {
                auto found = std::find_if(reply.Seats.begin(), reply.Seats.end(),
                                          [&](const GameTableSeat& s) { return s.Position == seat->PositionNo(); });
                if (found != reply.Seats.end()) seat->AddElementsInternal(found->Elements);
            }
        }
    }

    // The loaded elements show the stored setup: nothing of it is a change to send.
    _model->ForEachElement([](const std::shared_ptr<Element>& element) {
        if (element->State()) element->State()->AcceptChanges();
    });

    // Info and Setup are written last and are not part of BuildStart, so a new step that can throw
    // belongs above this point.
    auto info = std::make_shared<ModelInfo>();
    info->Title = reply.GameName;
    info->Description = reply.SetupName;
    info->TitleImageUrl = reply.TitleImageUrl;
    info->Description2 = PlayersLine(reply.PlayersMin, reply.PlayersMax);
    _model->SetInfo(info);

    auto setup = std::make_shared<SetupInfo>();
    setup->Id = reply.SetupId;
    setup->PublicId = reply.SetupPublicId;
    setup->GameGroupId = reply.GameGroupId;
    setup->Title = reply.SetupName;
    setup->ZeroCamera = reply.ZeroCamera;
    // The two bounds are put in order, so 4 and 2 are stored as 2 and 4.
    setup->PlayersMin = std::min(reply.PlayersMin, reply.PlayersMax);
    setup->PlayersMax = std::max(reply.PlayersMin, reply.PlayersMax);
    // A reply without settings allows both hands and decks.
    setup->AllowHand = reply.SetupSettings ? reply.SetupSettings->AllowHand : true;
    setup->AllowDecks = reply.SetupSettings ? reply.SetupSettings->AllowDecks : true;
    setup->BundleUrl = reply.BundleUrl;
    setup->BundleSize = reply.BundleSize;
    // With this record in place, LoadElementAction::Execute can ask for persistent ids, for which
    // it reads the PublicId set above.
    _model->SetSetup(setup);
}

}  // namespace cv
