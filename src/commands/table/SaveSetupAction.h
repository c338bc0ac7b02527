#pragma once
#include <memory>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"

namespace cv {

class IWebClient;
class Model;

// Saves the setup's elements and seats in Setup mode as its starting position (the records
// of a table description) and announces the outcome as a system notification: SetupSaved,
// SetupSavedAndPublished or SetupSaveFailed. Decks without members are not saved; a setup
// with nothing to save sends nothing and fails.
class SaveSetupAction : public IAction, public std::enable_shared_from_this<SaveSetupAction> {
public:
    // Fails with ArgumentNullException("model") for a null model.
    explicit SaveSetupAction(Model* model);
    ActionType Type() const override { return ActionType::SaveSetup; }
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute() override;
    bool Publish = false;

private:
    void SaveSetup_OnComplete(IWebClient& client);
    void SaveSetup_OnError(IWebClient& client);
    void Failed();

    Model* _model;
};

}  // namespace cv
