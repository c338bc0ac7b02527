#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"

namespace cv {

class Model;

// The base of the pause, resume, finish and reset commands; the given kind is its `Type`.
class BaseGamePartyAction : public IAction {
public:
    BaseGamePartyAction(Model* model, int64_t tableId, ActionType type);
    ActionType Type() const override { return _type; }
    void Execute() override;

protected:
    Model* _model;
    int64_t _tableId;
    ActionType _type;
};

}  // namespace cv
