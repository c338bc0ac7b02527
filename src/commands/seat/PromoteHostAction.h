#pragma once
#include <memory>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"
#include "service/json/Json.h"
#include "service/records/TablePlayer.h"

namespace cv {

class Player;

// Hands the table's host role to the player through the web API; on success this client
// records the new host and tells the others.
class PromoteHostAction : public IAction {
public:
    struct ApiResponse {
        std::vector<TablePlayer> Players;
        CV_JSON_MEMBERS();
    };

    explicit PromoteHostAction(std::shared_ptr<Player> player);
    ActionType Type() const override { return ActionType::PromoteToHost; }
    void Execute() override;

private:
    // An unreadable reply reaches here as none, after its error line.
    static void OnComplete(const std::shared_ptr<ApiResponse>& reply, const std::shared_ptr<Player>& player);

    std::shared_ptr<Player> _player;
};

}  // namespace cv
