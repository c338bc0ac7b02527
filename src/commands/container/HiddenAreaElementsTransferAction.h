#pragma once
#include <memory>
#include <vector>

#include "commands/frame/IAction.h"

namespace cv {

class Element;
class Model;

// Tells the other players which elements the local player has just moved, so that they work
// out again whether those lie in a hidden area.
class HiddenAreaElementsTransferAction : public IAction {
public:
    HiddenAreaElementsTransferAction(Model* model, std::vector<std::shared_ptr<Element>> elementsToTransfer);
    ActionType Type() const override { return ActionType::HiddenAreaElementsTransfer; }
    void Execute() override;

private:
    Model* _model;
    std::vector<std::shared_ptr<Element>> _elementsToTransfer;
};

}  // namespace cv
