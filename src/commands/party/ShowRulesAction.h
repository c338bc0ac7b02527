/*
 * Declares a command that keeps a plain model pointer without owning it, so the model must outlive
 * the command.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Model;

// Queues "Model.ShowRules".
class ShowRulesAction : public IAction {
public:
    explicit ShowRulesAction(Model* model);
    ActionType Type() const override { return ActionType::ShowRules; }
    void Execute() override;

private:
    Model* _model;
};

}  // namespace cv
