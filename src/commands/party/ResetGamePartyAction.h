#pragma once
#include <cstdint>

#include "commands/frame/ActionType.h"
#include "commands/party/BaseGamePartyAction.h"

namespace cv {

class Model;

// Resets the party: the web API resets it, then this client reloads the whole table and tells
// the others (ResetGame, 59), who reload theirs. In local play on the phone it only reloads.
class ResetGamePartyAction : public BaseGamePartyAction {
public:
    ResetGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::ResetGame);
    void Execute() override;
};

}  // namespace cv
