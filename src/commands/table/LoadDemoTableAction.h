#pragma once
#include <cstdint>
#include <memory>

#include "commands/table/BaseTableAction.h"
#include "commands/frame/IAction.h"

namespace cv {

class IWebClient;
class Model;

// Loads a table for the modes Demo and DemoGame and the phone's hot-seat and solo games (then
// the table id is the setup's, and the description is the setup's manifest from the content
// host): builds the model from the description and announces "Model.Loaded". A failed
// request, an unreadable or empty reply, or (off the phone) a reply for another table is
// logged and announced as "Model.LoadAborted".
class LoadDemoTableAction : public IAction, public BaseTableAction, public std::enable_shared_from_this<LoadDemoTableAction> {
public:
    LoadDemoTableAction(Model* model, int64_t tableId, bool reload);

    ActionType Type() const override { return ActionType::LoadTable; }
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute() override;

    int64_t TableId() const { return _tableId; }
    bool IsReload() const { return _reload; }

private:
    void Table_OnComplete(IWebClient& client);
    void Table_OnError(IWebClient& client);

    int64_t _tableId;
};

}  // namespace cv
