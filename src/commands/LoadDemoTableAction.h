#pragma once
#include <cstdint>
#include <memory>

#include "commands/IAction.h"

namespace cv {

class IWebClient;
class Model;

// Loads a table for the modes Demo and DemoGame (and the phone's hot-seat and solo games):
// requests the table description and announces the loaded table. Building the model from the
// description belongs to the table build; until it is in, a completed request only announces
// "Model.Loaded". A failed request or an empty reply is logged and announced as
// "Model.LoadAborted".
class LoadDemoTableAction : public IAction, public std::enable_shared_from_this<LoadDemoTableAction> {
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

    Model* _model;
    int64_t _tableId;
    bool _reload;
};

}  // namespace cv
