#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "service/json/Json.h"
#include "service/records/UserRecords.h"

namespace cv {

class IWebClient;
class Model;

// Loads a user the model does not know yet from the web API, adds it to the model's players
// and then runs the follow-up commands (also when the service knows no such user, so that a
// seat join still shows); a failed request leaves the player unknown and runs none.
class LoadPlayerAction : public IAction {
public:
    struct ApiResponse {
        std::shared_ptr<Services::UserInfo> User;
        CV_JSON_MEMBERS();
    };

    // `actions` may hold empty slots. A null model fails with an argument error naming "model".
    LoadPlayerAction(int64_t playerId, Model* model, std::vector<std::shared_ptr<IAction>> actions = {});
    ActionType Type() const override { return ActionType::LoadPlayer; }
    void Execute() override;

private:
    struct Request;
    static void OnComplete(IWebClient& client, const Request& request);

    int64_t _playerId;
    Model* _model;
    std::vector<std::shared_ptr<IAction>> _actions;
};

}  // namespace cv
