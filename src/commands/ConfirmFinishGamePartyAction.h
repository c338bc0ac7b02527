#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/BaseGamePartyAction.h"
#include "service/TableRecords.h"

namespace cv {

class Model;

// Confirms the finish of the party with the scores.
class ConfirmFinishGamePartyAction : public BaseGamePartyAction {
public:
    ConfirmFinishGamePartyAction(Model* model, int64_t tableId, std::vector<GamePartyScore> scores);
    void Execute() override;

private:
    std::vector<GamePartyScore> _scores;
};

}  // namespace cv
