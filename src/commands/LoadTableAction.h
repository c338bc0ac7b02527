#pragma once
#include <cstdint>
#include <memory>

#include "commands/IAction.h"

namespace cv {

class IWebClient;
class Model;

// Loads an online table (mode Game): requests the table and party description and announces
// the loaded table. Building the model from the description belongs to the table build;
// until it is in, a completed request only announces "Model.Loaded". A failed request or an
// empty reply is logged and announced as "Model.LoadAborted".
class LoadTableAction : public IAction, public std::enable_shared_from_this<LoadTableAction> {
public:
    LoadTableAction(Model* model, int64_t tableId);

    ActionType Type() const override { return ActionType::LoadTable; }
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute() override;

    int64_t TableId() const { return _tableId; }

private:
    void Table_OnComplete(IWebClient& client);
    void Table_OnError(IWebClient& client);

    Model* _model;
    int64_t _tableId;
};

}  // namespace cv
