#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "model/Model.h"
#include "service/web/ApiExtension.h"
#include "service/records/BehaviourInfo.h"
#include "service/json/Json.h"
#include "service/records/ManifestInfo.h"
#include "service/records/SeatRecords.h"
#include "service/records/TableRecords.h"

namespace cv {

class IWebClient;

// The content action of setup editing: requests the setup manifest and fills the model with
// its seats and cameras, the deck manifest, the shared element behaviours, every placed
// element with its stored state, the seat hands, and the model's Info and Setup records.
class Model::LoadSetupAction : public IAction, public std::enable_shared_from_this<LoadSetupAction> {
public:
    struct ApiResponse {
        std::vector<ManifestInfo> Manifest;
        std::vector<GameTableSeat> Seats;
        std::vector<ElementSetupState> Elements;
        int32_t SetupId = 0;
        int32_t SetupPublicId = 0;
        std::string SetupName;
        std::string GameName;
        std::optional<int32_t> GameGroupId;
        std::string TitleImageUrl;
        int32_t PlayersMin = 0;
        int32_t PlayersMax = 0;
        std::string BundleUrl;
        float BundleSize = 0;
        std::shared_ptr<ApiExtension::SetupSettings> SetupSettings;
        std::string ZeroCamera;
        std::vector<ElementBehaviourInfo> ElementsBehaviour;
        CV_JSON_MEMBERS();
    };

    // The request handlers keep the action alive (one made on the stack runs as a copy).
    LoadSetupAction(Model* model, int64_t setupId);

    ActionType Type() const override { return ActionType::LoadSetup; }
    // Requests the setup manifest and returns at once.
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute() override;

    int64_t SetupId() const { return _setupId; }

    // The players line of a setup: "1 player", "3 players", "2-4 players".
    static std::string PlayersLine(int32_t playersMin, int32_t playersMax);

private:
    void OnComplete(IWebClient& client);
    void OnError(IWebClient& client);
    void Build(ApiResponse& reply);
    // What the model held before a build, so that a build that fails part way is undone.
    struct BuildStart {
        std::vector<std::shared_ptr<Seat>> Seats;
        size_t ElementCount = 0;
        std::vector<std::shared_ptr<ManifestInfo>> SetupElementsInfo;
        std::shared_ptr<ManifestInfo> DeckManifest;
    };
    // Removes the seats and elements the build added; their queued announcements go undelivered.
    void UndoBuild(const BuildStart& start);
    void Aborted();

    int64_t _setupId;
    Model* _model;
};

}  // namespace cv
