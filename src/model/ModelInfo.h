#pragma once
// The descriptive texts of the open content and the model's record of the loaded setup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Model.h"
#include "service/records/GameFinishMode.h"
#include "service/records/TableRecords.h"
#include "service/records/TurnbasedInfo.h"

namespace cv {

// Title, title image and descriptions of the open content.
struct Model::ModelInfo {
    std::string Title;
    std::string TitleImageUrl;
    std::string Description;
    std::string Description2;
};

// The model's record of the loaded setup.
struct Model::SetupInfo {
    int32_t Id = 0;
    // The key of the setup-editing web calls.
    int32_t PublicId = 0;
    std::optional<int32_t> GameGroupId;
    std::string Title;
    // Camera JSON of the base view (one view or an array of views).
    std::string ZeroCamera;
    int32_t PlayersMin = 0;
    int32_t PlayersMax = 0;
    bool AllowHand = false;
    bool AllowDecks = false;
    std::string BundleUrl;
    float BundleSize = 0;
    std::vector<std::string> SetupStatuses;
    std::shared_ptr<cv::TurnbasedInfo> TurnbasedInfo;
    std::shared_ptr<GameTableSettings> TableSettings;
    GameFinishMode FinishMode = GameFinishMode::None;
};

}  // namespace cv
