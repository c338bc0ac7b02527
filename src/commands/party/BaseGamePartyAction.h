#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "model/players/GamePartyStatus.h"
#include "service/records/DateTime.h"
#include "service/json/Json.h"
#include "service/records/TableRecords.h"

namespace cv {

class Model;
class Player;

// The base of the pause, resume, finish, confirm-finish and reset commands of a table's
// current party. The commands keep nothing alive past Execute: their reply handlers hold the
// model and the table id by value, so a temporary command is enough.
class BaseGamePartyAction : public IAction {
public:
    // The answer of the pause, finish, confirm-finish and reset calls.
    struct ApiResponse {
        int32_t GameTableId = 0;
        std::optional<int32_t> GamePartyId;
        GamePartyStatus Status = GamePartyStatus::Unknown;
        DateTime StatusModificationTimeUtc;
        GamePartyScores Scores;
        CV_JSON_MEMBERS();
    };

    BaseGamePartyAction(Model* model, int64_t tableId, ActionType type);
    ActionType Type() const override { return _actionType; }

    // The common answer processing: the party made anew from an answer for this table, the
    // others told, the change announced. An answer that is missing or for another table, or a
    // model without a game, changes nothing. The change names `initiator` as who made it.
    static void ProccessSucceed(Model* model, int64_t tableId, const std::shared_ptr<ApiResponse>& answer,
                                const std::shared_ptr<Player>& initiator = nullptr);
    // The current party's status; Unknown without a game or a party (the table may have been
    // reloaded while a call was out).
    static GamePartyStatus CurrentStatus(const Model* model);

protected:
    Model* _model;
    int64_t _tableId;
    ActionType _actionType;
};

}  // namespace cv
