#pragma once
// The table build: the whole domain model of a table made from the web API's table and party
// description, and for hot-seat and solo play the fresh game dealt from a setup's manifest
// before it is built. Base of the table loaders and the party start and restart commands.
//
// The build is linear in the number of elements: manifests, behaviours, containers and hands
// are found through maps made once per build, never by scanning the element list per element.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/players/GamePartyStatus.h"
#include "model/Model.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/web/ApiExtension.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/DateTime.h"
#include "service/records/GameFinishMode.h"
#include "service/json/Json.h"
#include "service/records/ManifestInfo.h"
#include "service/records/SeatRecords.h"
#include "service/records/TablePlayer.h"
#include "service/records/TableRecords.h"
#include "service/records/TurnbasedInfo.h"

namespace cv {

class IRandom;

class BaseTableAction {
public:
    // The table and party description; the build rewrites a few of its fields in place (the
    // generated game and the seating of local play).
    struct ApiResponse {
        // Null when the description has no list, apart from an empty one.
        std::optional<std::vector<std::shared_ptr<ManifestInfo>>> Manifest;
        // The manifest list, empty when there is none.
        const std::vector<std::shared_ptr<ManifestInfo>>& Manifests() const;
        std::vector<ElementBehaviourInfo> ElementsBehaviour;
        std::vector<ElementSetupState> Elements;
        std::optional<std::vector<GameTableSeat>> Seats;
        std::vector<TablePlayer> Players;
        int32_t GameTableId = 0;
        std::optional<int32_t> GamePartyId;
        GamePartyStatus Status = GamePartyStatus::Unknown;
        std::string SetupName;
        int32_t SetupId = 0;
        int32_t SetupPublicId = 0;
        std::string GameName;
        std::string TitleImageUrl;
        int32_t PlayersMin = 0;
        int32_t PlayersMax = 0;
        std::string BundleUrl;
        float BundleSize = 0;
        DateTime StatusModificationTimeUtc;
        std::shared_ptr<ApiExtension::SetupSettings> SetupSettings;
        std::string ZeroCamera;
        std::vector<std::string> SetupTextStatuses;
        std::shared_ptr<cv::TurnbasedInfo> TurnbasedInfo;
        std::shared_ptr<cv::TurnbasedStateInfo> TurnbasedStateInfo;
        std::shared_ptr<GameTableSettings> TableSettings;
        std::optional<int64_t> HostUserId;
        std::string HostUserName;
        std::shared_ptr<GameRulesInfo> GameRules;
        GameFinishMode FinishMode = GameFinishMode::None;
        GamePartyScores Scores;
        CV_JSON_MEMBERS();
    };

    // The working records of the new-game generator.
    struct GameElementProperties {
        GameElementType RandomElementsType = GameElementType::Any;
        std::vector<int32_t> RandomElementIds;
    };
    struct ElementSetupItem {
        int32_t Id = 0;
        int32_t ElementId = 0;
        int32_t ElementPublicId = 0;
        GameElementType ElementType = GameElementType::Any;
        std::string Properties;
        std::shared_ptr<GameElementProperties> ElementProperties;
    };
    struct RandomizeSlideElement {
        int32_t Id = 0;
        int32_t PublicId = 0;
        int32_t SlidesCount = 0;
        GameElementType Type = GameElementType::Any;
    };
    // Generated states by public id.
    using StateLists = std::map<int32_t, std::vector<ElementSetupState*>>;

    BaseTableAction(Model* model, bool reload) : _model(model), _reload(reload) {}
    virtual ~BaseTableAction() = default;

    // Builds the model from the description; null does nothing.
    void Process(const std::shared_ptr<ApiResponse>& response);
    // The same, contained: a build that fails is logged as a failed load of the table and
    // leaves an empty table. Returns whether the build finished.
    bool ProcessContained(const std::shared_ptr<ApiResponse>& response, int64_t tableId);

    // The element list of a fresh local game: placeholders drawn, decks holding them shuffled,
    // rotations and faces randomised as the behaviours ask.
    static std::vector<ElementSetupState> GenerateGameState(const ApiResponse& response);
    static std::vector<RandomizeSlideElement> GetRandomizeSlideElements(const std::vector<ElementSetupItem>& setupElements,
                                                                       const ApiResponse& response);
    static void RandomizeRotation(const BehaviourInfo& behaviour, const StateLists& states, int32_t publicId,
                                  IRandom& random);
    static void RandomizeSlide(const BehaviourInfo& behaviour, const StateLists& states, int32_t publicId,
                               const std::vector<RandomizeSlideElement>& slides, IRandom& random);
    // The faces of a die from the name of its model resource; 0 without one.
    static int32_t GetDiceTypeByModel(const ResourceInfo* model);

    // The description the last build finished with (the restart of a local party builds from it).
    static std::shared_ptr<ApiResponse> LastResponse;

    // The model info and setup record that a description gives.
    static std::shared_ptr<Model::ModelInfo> MakeInfo(const ApiResponse& response);
    static std::shared_ptr<Model::SetupInfo> MakeSetup(const ApiResponse& response);
    // Sets up the game from the description (`Model.InitializeGame`).
    void InitializeGame(const ApiResponse& response);

protected:
    Model* _model;
    bool _reload;

private:
    void PrepareLocalPlay(ApiResponse& response);
    void BuildElements(ApiResponse& response, const std::vector<ElementSetupState>& source);
};

}  // namespace cv
