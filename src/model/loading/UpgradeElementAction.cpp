/*
 * Requests the manifest of one catalogue element and swaps it into the placed elements that carry
 * another version of it. Execute sends the request, and the answer comes back through OnComplete
 * or OnError, which use the same model pointer and element id. OnComplete edits the elements in
 * place and counts the swaps. Listeners hear of the change through a model-empty event followed by
 * a model-loaded event, and only when at least one element was swapped.
 */
#include "model/loading/UpgradeElementAction.h"

#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/Utils.h"
#include "service/json/JsonRecord.h"
#include "service/web/ApiExtension.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(UpgradeElementAction::ApiResponse, Manifest)

UpgradeElementAction::UpgradeElementAction(Model* model, int32_t elementId) : _model(model), _elementId(elementId) {
    // Refusing null here lets Execute and OnComplete use the model without testing it.
    if (!model) throw ArgumentNullException("model");
}

void UpgradeElementAction::Execute() {
    if (_model->Mode() != ModelMode::Setup) return;
    auto client = ApiExtension::ElementById(_elementId);
    if (!client) {
        Log::Error("Failed to load element for upgrading. ElementId: '{0}'", _elementId);
        return;
    }
    auto self = shared_from_this();  // the handlers hold the action until the reply
    client->AddOnComplete([this, self](IWebClient& c) { OnComplete(c); });
    client->AddOnError([this, self](IWebClient& c) { OnError(c); });
    client->Execute();
}

void UpgradeElementAction::OnError(IWebClient& client) {
    const std::string line = Format("Failed to load element for upgrading. ElementId: '{0}'", _elementId);
    Log::Error(line, client.Error());
}

void UpgradeElementAction::OnComplete(IWebClient& client) {
    Log::Debug("Upgrading elements to '{0}'..", _elementId);
    std::shared_ptr<ApiResponse> reply;
    try {
        // A reply that can't be read ends the upgrade here, before an element has been touched. A
        // null reply doesn't throw; it passes through with a count of 0 and ends in the warning at
        // the bottom.
        reply = client.Result<ApiResponse>();
    } catch (const std::exception& e) {
        Log::Error(Format("Failed to load element for upgrading. ElementId: '{0}'", _elementId), e);
        return;
    }

    int upgraded = 0;
    if (reply) {
        const auto player = _model->CurrentPlayer();
        for (auto& entry : reply->Manifest) {
            if (entry.ElementType == GameElementType::Decks || entry.ElementId != _elementId) continue;
            // An Unknown representation counts as an empty manifest. The entry is reported through
            // both events and skipped, so elements on the table keep their old manifest.
            if (entry.Representation == RepresentationType::Unknown) {
                // The request itself succeeded: there is no request error to print here.
                Log::Error("Failed to upgrade setup element: element manifest is empty. ElementId: '{0}'", _elementId);
                EventManager::Instance().Queue(
                    std::make_shared<Model::Events::CreateSetupElementErrorEvent>(_elementId, player));
                EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
                    Model::SystemNotificationCode::ErrorAddingAsElementIsPublishing, std::vector<std::any>{}));
                continue;
            }
            auto manifest = std::make_shared<ManifestInfo>(entry);
            for (const auto& element : _model->Elements()) {
                const auto& old = element ? element->Manifest() : nullptr;
                // Versions are only tested for being different, not for which is newer. With 57
                // requested, a placed element with id 41 and the same public id and type is
                // swapped, while one already at 57 is passed over, so a repeated run finds nothing
                // to do.
                if (!old || old->PublicElementId != manifest->PublicElementId ||
                    old->ElementId == manifest->ElementId || old->ElementType != manifest->ElementType)
                    continue;
                // Read before the swap, because the log line below names the id that was replaced.
                const int64_t oldId = old->ElementId;
                element->SetManifest(manifest);
                element->SetMagneticPoints(Utils::GetMagneticPoints(manifest));
                ++upgraded;
                Log::Debug("Element '{0}' successfully upgraded from '{1}' to '{2}'", element->Id(), oldId,
                           manifest->ElementId);
            }
        }
    }

    if (upgraded > 0) {
        Log::Debug("Successfully upgraded '{0}' element(s).", upgraded);
        EventManager::Instance().Raise(std::make_shared<Model::Events::ModelEmptyEvent>(_model, _model->CurrentPlayer()));
        EventManager::Instance().Queue(
            std::make_shared<Model::Events::ModelLoadedEvent>(_model, _model->CurrentPlayer()));
        return;
    }
    Log::Warn("There is no element(s) to upgrade. ElementId: '{0}'.", _elementId);
}

}  // namespace cv
