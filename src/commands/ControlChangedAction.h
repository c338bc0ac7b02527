#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class Element;
class Model;

// Gives exclusive control of elements to a player, or releases it.
class ControlChangedAction {
public:
    ControlChangedAction(Model* model, std::optional<int32_t> controllerId, std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    Model* _model;
    std::optional<int32_t> _controllerId;
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
