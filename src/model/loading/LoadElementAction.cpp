/*
 * Turns an element id into an element in the model through one or two web requests. Execute either
 * asks for a persistent id first or goes straight to LoadManifest; each successful reply starts
 * the next step, and the manifest reply ends in AddFromManifest for each entry and then Finish. A
 * failed request or an unreadable reply ends the chain with a queued error event and does not
 * reach Finish. The persistent id has to be stored before LoadManifest runs, because
 * AddFromManifest gives it to the new element. ReportError raises a flag from which Finish sees
 * whether a failure has already been announced.
 */
#include "model/loading/LoadElementAction.h"

#include <algorithm>

#include "commands/element/AddElementNotification.h"
#include "model/Config.h"
#include "model/elements/Element.h"
#include "model/containers/HiddenArea.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/Utils.h"
#include "model/events/EventManager.h"
#include "service/json/JsonRecord.h"
#include "service/web/ApiExtension.h"
#include "service/records/Vector3Extension.h"
#include "service/web/WebClientResult.h"


namespace cv {

CV_JSON_RECORD(Model::LoadElementAction::ApiResponse, Manifest)
CV_JSON_RECORD(Model::LoadElementAction::ApiResponseCreateId, Id)

namespace {
void QueueEvent(std::shared_ptr<Event> e) { EventManager::Instance().Queue(std::move(e)); }

// A missing element or manifest counts as Any, so the searches for a surface, a table or a skybox
// pass over it instead of reading through a null pointer.
GameElementType ManifestType(const std::shared_ptr<Element>& element) {
    return element && element->Manifest() ? element->Manifest()->ElementType : GameElementType::Any;
}
}  // namespace

Model::LoadElementAction::LoadElementAction(Model* model, int64_t elementId, int32_t temporaryModelId,
                                            std::optional<Vector3> position, std::optional<Vector3> rotation,
                                            std::optional<Vector3> scale, bool sendNotification,
                                            bool sendModelLoaded)
    : _model(model),
      _elementId(elementId),
      _temporaryModelId(temporaryModelId),
      _position(std::move(position)),
      _rotation(std::move(rotation)),
      _scale(std::move(scale)),
      _sendNotification(sendNotification),
      _sendModelLoaded(sendModelLoaded) {
    // The initialisers only store the pointer, so checking it here is early enough; the methods
    // then use _model without a check.
    if (!model) throw ArgumentNullException("model");
}

void Model::LoadElementAction::Execute() {
    // Only setup editing with its setup record present deals in persistent ids. Otherwise
    // _modelPersistentId is not set here, and AddFromManifest leaves the element's id alone.
    if (_model->Mode() == ModelMode::Setup && _model->Setup()) {
        // The sign tells new from stored: -3 is a placeholder that needs an id from the service,
        // while 42 is taken as the persistent id itself and saves the first request.
        if (_temporaryModelId < 0) {
            auto client = ApiExtension::CreateSetupElement(_model->Setup()->PublicId);
            // Without a client no handler will ever run, so the failure has to be reported here.
            if (!client) {
                Log::Error("Failed to create new setup element. ElementId: '{0}'", _elementId);
                ReportError(std::make_shared<Events::CreateSetupElementErrorEvent>(_temporaryModelId,
                                                                                  _model->CurrentPlayer()));
                return;
            }
            auto self = shared_from_this();  // the handlers hold the action until the reply
            client->AddOnComplete([this, self](IWebClient& c) { OnCreateIdComplete(c); });
            client->AddOnError([this, self](IWebClient& c) { OnCreateIdError(c); });
            client->Execute();
            // The manifest is not requested yet: OnCreateIdComplete does that once the id is
            // known. Falling through would start a load with no id to give the element.
            return;
        }
        _modelPersistentId = _temporaryModelId;
    }
    LoadManifest();
}

void Model::LoadElementAction::LoadManifest() {
    auto client = ApiExtension::ElementById(_elementId);
    if (!client) {
        Log::Error("Failed to load element. ElementId: '{0}'", _elementId);
        ReportError(std::make_shared<Events::LoadElementErrorEvent>(_temporaryModelId, _model->CurrentPlayer()));
        return;
    }
    auto self = shared_from_this();  // the handlers hold the action until the reply
    client->AddOnComplete([this, self](IWebClient& c) { OnManifestComplete(c); });
    client->AddOnError([this, self](IWebClient& c) { OnManifestError(c); });
    client->Execute();
}

void Model::LoadElementAction::OnCreateIdComplete(IWebClient& client) {
    std::shared_ptr<ApiResponseCreateId> reply;
    try {
        reply = client.Result<ApiResponseCreateId>();
    } catch (const std::exception& e) {
        Log::Error(Format("Failed to create new setup element. ElementId: '{0}'", _elementId), e);
        ReportError(std::make_shared<Events::CreateSetupElementErrorEvent>(_temporaryModelId, _model->CurrentPlayer()));
        return;
    }
    // A reply can come back null without an exception; going on would read the id through a null
    // pointer.
    if (!reply) {
        Log::Error("Failed to create new setup element: an empty reply. ElementId: '{0}'", _elementId);
        ReportError(std::make_shared<Events::LoadElementErrorEvent>(_temporaryModelId, _model->CurrentPlayer()));
        return;
    }
    _modelPersistentId = reply->Id;
    Log::Debug("Created new setup element. Id: '{0}', ElementId: '{1}'", reply->Id, _elementId);
    LoadManifest();
}

void Model::LoadElementAction::OnCreateIdError(IWebClient& client) {
    const std::string line = Format("Failed to create new setup element. ElementId: '{0}'", _elementId);
    Log::Error(line, client.Error());
    ReportError(std::make_shared<Events::CreateSetupElementErrorEvent>(_temporaryModelId, _model->CurrentPlayer()));
}

void Model::LoadElementAction::OnManifestError(IWebClient& client) {
    const std::string line = Format("Failed to load element. ElementId: '{0}'", _elementId);
    Log::Error(line, client.Error());
    ReportError(std::make_shared<Events::LoadElementErrorEvent>(_temporaryModelId, _model->CurrentPlayer()));
}

void Model::LoadElementAction::OnManifestComplete(IWebClient& client) {
    Log::Debug("Loading element: '{0}'", _elementId);
    std::shared_ptr<ApiResponse> reply;
    try {
        reply = client.Result<ApiResponse>();
    } catch (const std::exception& e) {
        // A reply that is no manifest is a failed load of this element, not a crash.
        Log::Error(Format("Failed to load element. ElementId: '{0}'", _elementId), e);
        ReportError(std::make_shared<Events::LoadElementErrorEvent>(_temporaryModelId, _model->CurrentPlayer()));
        return;
    }

    std::shared_ptr<Element> added;
    // An empty reply has no error branch of its own: added stays null, and Finish reports the
    // failure.
    if (reply && !reply->Manifest.empty()) {
        std::vector<std::shared_ptr<ManifestInfo>> manifests;
        manifests.reserve(reply->Manifest.size());
        // Each entry is moved into shared ownership, which leaves moved-from records in
        // reply->Manifest; from here on only manifests may be read.
        for (auto& m : reply->Manifest) manifests.push_back(std::make_shared<ManifestInfo>(std::move(m)));
        for (const auto& manifest : manifests) {
            // Refused and skipped entries return null and must not overwrite an earlier success.
            // With several matches, the last added element is the one Finish sees.
            if (auto element = AddFromManifest(manifest, manifests)) added = element;
        }
    }
    Finish(added);
}

std::shared_ptr<Element> Model::LoadElementAction::AddFromManifest(
    const std::shared_ptr<ManifestInfo>& manifest, const std::vector<std::shared_ptr<ManifestInfo>>& all) {
    // Only entries with the requested id pass, and a deck manifest is passed over even then.
    if (manifest->ElementType == GameElementType::Decks || manifest->ElementId != _elementId) return nullptr;
    const auto player = _model->CurrentPlayer();
    const ModelMode mode = _model->Mode();

    // An entry of unknown representation is refused with two events: the error event carries the
    // temporary id of this load, the notification only a code.
    if (manifest->Representation == RepresentationType::Unknown) {
        Log::Error("Failed to create new setup element: element manifest is empty. ElementId: '{0}'", _elementId);
        ReportError(std::make_shared<Events::CreateSetupElementErrorEvent>(_temporaryModelId, player));
        QueueEvent(std::make_shared<Events::SystemNotificationEvent>(
            SystemNotificationCode::ErrorAddingAsElementIsPublishing, std::vector<std::any>{}));
        return nullptr;
    }

    if (manifest->ElementType == GameElementType::RandomElement) {
        // This refusal is only logged. It returns null without ReportError, so Finish queues the
        // load error if nothing else has been reported.
        if (mode != ModelMode::Setup) {
            Log::Error("Loading element: '{0}': Random elements are allowed only in setup mode.", _elementId);
            return nullptr;
        }
        if (!manifest->RandomElementInfo) return nullptr;
        // The number of ids in the group is the limit for elements sharing its public id. With
        // three ids, two existing copies leave room for one more, and a count of three refuses the
        // load; an empty group refuses even the first copy, as 0 >= 0 holds.
        size_t copies = 0;
        _model->ForEachElement([&](const std::shared_ptr<Element>& element) {
            if (element->Manifest() && element->Manifest()->PublicElementId == manifest->PublicElementId) ++copies;
        });
        if (copies >= manifest->RandomElementInfo->ElementIds.size()) {
            QueueEvent(std::make_shared<Events::SystemNotificationEvent>(
                SystemNotificationCode::ExceededRandomElementsNumber, std::vector<std::any>{}));
            ReportError(std::make_shared<Events::ExceededRandomElementsNumberEvent>(_temporaryModelId, player));
            Log::Error(
                "Loading element: '{0}': Number of random elements exeeded maximum group elements number.",
                _elementId);
            return nullptr;
        }
    }

    std::shared_ptr<Seat> seat;
    // Outside a preview a seat with a free colour has to be found before anything is created. In a
    // preview seat stays null, and the assignment further down is skipped.
    if (manifest->ElementType == GameElementType::HiddenAreas && mode != ModelMode::Preview) {
        std::vector<SeatColor> taken;
        _model->ForEachElement([&](const std::shared_ptr<Element>& element) {
            if (auto area = std::dynamic_pointer_cast<HiddenArea>(element)) taken.push_back(area->ColorId());
        });
        // Takes the first free seat in the model's seat order: with seats coloured A, B and C and
        // one area holding A, the new area gets B.
        for (const auto& candidate : _model->Seats()) {
            if (std::find(taken.begin(), taken.end(), candidate->Color()) == taken.end()) {
                seat = candidate;
                break;
            }
        }
        // Reached when each seat's colour is taken, and also when the model has no seats at all.
        if (!seat) {
            ReportError(std::make_shared<Events::CreateSetupElementErrorEvent>(_temporaryModelId, player));
            return nullptr;
        }
    }

    // Clears the way for kinds that exclude one another. A surface replaces the old surface, the
    // skybox and the table; a table replaces the old table and the surface but leaves the skybox;
    // a skybox is refused while there is a surface. The old elements go before the new one is
    // added, so the search by type cannot pick the newcomer.
    switch (manifest->ElementType) {
        case GameElementType::Skyboxes: {
            bool hasSurface = _model->FindElement([](const std::shared_ptr<Element>& element) {
                return ManifestType(element) == GameElementType::Surfaces;
            }) != nullptr;
            if (hasSurface) {
                ReportError(std::make_shared<Events::CreateSetupElementErrorEvent>(_temporaryModelId, player));
                return nullptr;
            }
            RemoveFirstOfType(GameElementType::Skyboxes);
            break;
        }
        case GameElementType::Surfaces:
            RemoveFirstOfType(GameElementType::Surfaces);
            RemoveFirstOfType(GameElementType::Skyboxes);
            RemoveFirstOfType(GameElementType::GameTables);
            break;
        case GameElementType::GameTables:
            RemoveFirstOfType(GameElementType::GameTables);
            RemoveFirstOfType(GameElementType::Surfaces);
            break;
        default:
            break;
    }

    // The snap areas of the first entry of this element id: this manifest.
    std::shared_ptr<ManifestInfo> front = manifest;
    // The search starts from this entry, so front is set even without a match; where two entries
    // share the id, both take the points of the first.
    for (const auto& m : all)
        if (m->ElementId == manifest->ElementId) {
            front = m;
            break;
        }
    auto magneticPoints = Utils::GetMagneticPoints(front);

    // The callback captures by reference, so it has to run inside AddByResource and must not be
    // kept for later.
    auto element = _model->AddByResource(manifest, _temporaryModelId, player, [&](const std::shared_ptr<Element>& e) {
        if (_modelPersistentId) e->SetId(*_modelPersistentId);
        auto state = e->State();
        // Placement needs a state object. Each of the three values is applied on its own, so a
        // load given only a position leaves rotation and scale as they were.
        if (state) {
            if (_position) state->SetPosition(Vector3Extension::OptimizeAccuracy(*_position, 3));
            if (_rotation) state->SetRotation(Vector3Extension::OptimizeAccuracy(*_rotation, 3));
            if (_scale) state->SetScale(Vector3Extension::OptimizeAccuracy(*_scale, 3));
        }
        if (magneticPoints) e->SetMagneticPoints(magneticPoints);
    });
    if (!element) return nullptr;

    if (seat)
        if (auto area = std::dynamic_pointer_cast<HiddenArea>(element)) area->AssignSeat(seat->PositionNo());
    // Comes after the seat assignment, so the notification concerns a hidden area that already has
    // its seat.
    if (_sendNotification) AddElementNotification::Notify(element);
    Log::Debug("Element '{0}' details: type '{1}', representation '{2}'", element->Id(), manifest->ElementType,
               manifest->Representation);
    return element;
}

// Takes out at most one element, the first that FindElement meets. That is enough as long as
// elements of these kinds are added through the switch in AddFromManifest, which makes room before
// each add.
void Model::LoadElementAction::RemoveFirstOfType(GameElementType type) {
    auto element =
        _model->FindElement([type](const std::shared_ptr<Element>& e) { return ManifestType(e) == type; });
    if (!element) return;
    // The element's own removal, with its checks: only setup editing removes these kinds.
    element->Remove();
    // The model also reaches its table and skybox through fields of their own; they are emptied so
    // that neither still names the old element when the replacement is added.
    if (type == GameElementType::GameTables) _model->_table = nullptr;
    if (type == GameElementType::Skyboxes) _model->_gameSkybox = nullptr;
}

void Model::LoadElementAction::ReportError(std::shared_ptr<Event> e) {
    _errorReported = true;
    QueueEvent(std::move(e));
}

// Runs once the entries of a manifest reply have been tried, with the last added element or null.
// The loaded event is queued last, so its listeners find the Info of a preview in place.
void Model::LoadElementAction::Finish(const std::shared_ptr<Element>& added) {
    Log::Debug("Element loaded: '{0}'", _elementId);
    // A load that added nothing and reported nothing would leave the drop's placeholder
    // spinning for good.
    if (!added && !_errorReported) {
        Log::Warn("Loading element: '{0}' added no element.", _elementId);
        ReportError(std::make_shared<Events::LoadElementErrorEvent>(_temporaryModelId, _model->CurrentPlayer()));
    }
    // Info is taken from the element only in a preview; a setup load fills it from its own reply
    // in LoadSetupAction::Build.
    if (_model->Mode() == ModelMode::Preview && added) {
        auto info = std::make_shared<ModelInfo>();
        const auto& manifest = added->Manifest();
        info->Title = manifest->ElementName;
        // The image link passes through two optional records; if either is missing, the title
        // image is an empty text.
        info->TitleImageUrl = manifest->Preview && manifest->Preview->Resource ? manifest->Preview->Resource->Uri : "";
        if (manifest->BoundingBox)
            info->Description = Format("{0}, {1:0.0}x{2:0.0} cm", manifest->ElementType, manifest->BoundingBox->X,
                                       manifest->BoundingBox->Y);
        _model->SetInfo(info);
    }
    if (_sendModelLoaded) QueueEvent(std::make_shared<Events::ModelLoadedEvent>(_model, _model->CurrentPlayer()));
}

}  // namespace cv
