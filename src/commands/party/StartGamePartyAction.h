#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/ActionType.h"
#include "commands/table/BaseTableAction.h"
#include "commands/frame/IAction.h"

namespace cv {

class Model;

// Starts the table's party: the web API starts it and answers with the whole table and party
// description, from which the table is built anew; the others are told (GameStatusChanged,
// 40) and the load is announced. A failed start announces an aborted load. The reply handler
// holds the model and the table id by value, so a temporary command is enough.
class StartGamePartyAction : public IAction, public BaseTableAction {
public:
    StartGamePartyAction(Model* model, int64_t tableId);
    ActionType Type() const override { return ActionType::StartGame; }
    void Execute() override;

    int64_t TableId() const { return _tableId; }

private:
    static void OnAnswer(const std::shared_ptr<ApiResponse>& answer, Model* model, int64_t tableId);

    int64_t _tableId;
};

}  // namespace cv
