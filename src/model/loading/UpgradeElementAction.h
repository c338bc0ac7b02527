#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/IAction.h"
#include "service/json/Json.h"
#include "service/records/ManifestInfo.h"

namespace cv {

class IWebClient;
class Model;

// Setup editing: swaps the newer version of a catalogue element into every placed copy of an
// older version (same public id and element type, another element id), in the local model
// only; the change reaches the service when the setup is saved.
class UpgradeElementAction : public IAction, public std::enable_shared_from_this<UpgradeElementAction> {
public:
    struct ApiResponse {
        std::vector<ManifestInfo> Manifest;
        CV_JSON_MEMBERS();
    };

    // The request handlers keep the action alive (one made on the stack runs as a copy).
    UpgradeElementAction(Model* model, int32_t elementId);

    ActionType Type() const override { return ActionType::Undefined; }
    // Does nothing outside Setup mode; otherwise requests the new version's manifest.
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute() override;

private:
    void OnComplete(IWebClient& client);
    void OnError(IWebClient& client);

    Model* _model;
    int64_t _elementId;
};

}  // namespace cv
