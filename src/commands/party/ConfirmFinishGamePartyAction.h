#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "commands/party/BaseGamePartyAction.h"
#include "service/records/TableRecords.h"

namespace cv {

class Model;

// Confirms the finish of the party with the scores; the party is made anew from the answer.
class ConfirmFinishGamePartyAction : public BaseGamePartyAction {
public:
    ConfirmFinishGamePartyAction(Model* model, int64_t tableId, std::vector<GamePartyScore> scores);
    void Execute() override;

    // Runs after the failure is logged when the call fails (the restart of a demo game stops
    // waiting for the finish).
    void SetOnFailed(std::function<void()> onFailed) { _onFailed = std::move(onFailed); }

private:
    std::vector<GamePartyScore> _scores;
    std::function<void()> _onFailed;
};

}  // namespace cv
