#pragma once
#include <cstdint>
#include <memory>

#include "commands/table/BaseTableAction.h"
#include "commands/frame/IAction.h"

namespace cv {

class IWebClient;
class Model;

// Loads an online table (mode Game): requests the table and party description, builds the
// model from it and announces "Model.Loaded". A failed request, an unreadable or empty reply,
// or a reply for another table is logged and announced as "Model.LoadAborted", so nobody waits
// for a table that never comes.
class LoadTableAction : public IAction, public BaseTableAction, public std::enable_shared_from_this<LoadTableAction> {
public:
    LoadTableAction(Model* model, int64_t tableId);

    ActionType Type() const override { return ActionType::LoadTable; }
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute() override;

    int64_t TableId() const { return _tableId; }

private:
    void Table_OnComplete(IWebClient& client);
    void Table_OnError(IWebClient& client);

    int64_t _tableId;
};

}  // namespace cv
