#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "commands/frame/IAction.h"
#include "model/Model.h"
#include "model/events/Event.h"
#include "service/json/Json.h"
#include "service/records/ManifestInfo.h"
#include "service/records/Vector3.h"

namespace cv {

class IWebClient;
class Seat;

// Loads one game element from the service's element manifest and adds it to the model: the
// whole content of a preview, an element taken from the catalogue or duplicated, or one that
// another client announced. In setup editing a new element (negative temporary id) first
// gets a persistent id from the service. Enforces the kinds that exist once per table
// (table, surface, skybox), one hidden area per seat colour, and the number of copies of a
// random element.
class Model::LoadElementAction : public IAction, public std::enable_shared_from_this<LoadElementAction> {
public:
    struct ApiResponse {
        std::vector<ManifestInfo> Manifest;
        CV_JSON_MEMBERS();
    };
    struct ApiResponseCreateId {
        int32_t Id = 0;
        CV_JSON_MEMBERS();
    };

    // The request handlers keep the action alive (one made on the stack runs as a copy).
    LoadElementAction(Model* model, int64_t elementId, int32_t temporaryModelId, std::optional<Vector3> position,
                      std::optional<Vector3> rotation, std::optional<Vector3> scale, bool sendNotification,
                      bool sendModelLoaded);

    ActionType Type() const override { return ActionType::LoadElement; }
    // Starts the load and returns at once; the rest happens in the request handlers.
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute() override;

    int64_t ElementId() const { return _elementId; }
    int32_t TemporaryModelId() const { return _temporaryModelId; }
    const std::optional<int32_t>& ModelPersistentId() const { return _modelPersistentId; }

private:
    void LoadManifest();
    void OnCreateIdComplete(IWebClient& client);
    void OnCreateIdError(IWebClient& client);
    void OnManifestComplete(IWebClient& client);
    void OnManifestError(IWebClient& client);
    // Adds the element of one manifest entry; null when the entry is refused or skipped.
    std::shared_ptr<Element> AddFromManifest(const std::shared_ptr<ManifestInfo>& manifest,
                                             const std::vector<std::shared_ptr<ManifestInfo>>& all);
    void RemoveFirstOfType(GameElementType type);
    void Finish(const std::shared_ptr<Element>& added);
    // Queues an error event of this load; Finish reports one of its own only when none was.
    void ReportError(std::shared_ptr<Event> e);

    Model* _model;
    int64_t _elementId;
    int32_t _temporaryModelId;
    std::optional<Vector3> _position;
    std::optional<Vector3> _rotation;
    std::optional<Vector3> _scale;
    bool _sendNotification;
    bool _sendModelLoaded;
    std::optional<int32_t> _modelPersistentId;
    bool _errorReported = false;
};

}  // namespace cv
